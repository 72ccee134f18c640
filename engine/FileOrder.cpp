#include "engine/FileOrder.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "engine/Batch.h"

namespace corvane {

namespace {

struct Key {
    CString primary;   // lower-case extension, or the whole lower-case name
    CString secondary; // lower-case base name, or empty

    friend bool operator<(const Key& a, const Key& b) {
        const int c = a.primary.Compare(b.primary);
        return c != 0 ? c < 0 : a.secondary.Compare(b.secondary) < 0;
    }
    friend bool operator==(const Key& a, const Key& b) { return a.primary == b.primary && a.secondary == b.secondary; }
};

Key MakeKey(const CString& name, SortOrder order) {
    if (order == SortOrder::Alphabetical) {
        CString lower = name;
        lower.MakeLower();
        return {std::move(lower), CString()};
    }
    SplitName split = SplitFileName(name);
    split.extension.MakeLower();
    split.base.MakeLower();
    return {std::move(split.extension), std::move(split.base)};
}

// A sequence with O(log n) rotation and appending: an implicit treap over member slots. Merge, split and
// the in-order walk are loops with their paths on the heap, so even a degenerate shape cannot overflow
// the stack.
class RotatingSequence {
  public:
    explicit RotatingSequence(std::size_t capacity) { m_nodes.reserve(capacity); }

    void Append(int value) {
        m_nodes.push_back({value, nextPriority(), -1, -1, 1});
        m_root = merge(m_root, static_cast<int>(m_nodes.size()) - 1);
    }

    /// Moves the first element to the end, count times.
    void RotateLeft(std::int64_t count) {
        const int size = sizeOf(m_root);
        const int steps = size == 0 ? 0 : static_cast<int>(count % size);
        if (steps == 0) {
            return;
        }
        auto [front, back] = split(m_root, steps);
        m_root = merge(back, front);
    }

    void AppendInOrder(std::vector<int>& out) const { inOrder(m_root, out); }

  private:
    struct Node {
        int value;
        std::uint32_t priority;
        int left;
        int right;
        int size;
    };

    std::uint32_t nextPriority() {
        // A fixed xorshift: the shape of the tree is irrelevant to the result, only to the running time.
        m_seed ^= m_seed << 13;
        m_seed ^= m_seed >> 17;
        m_seed ^= m_seed << 5;
        return m_seed;
    }
    int sizeOf(int n) const { return n < 0 ? 0 : m_nodes[static_cast<std::size_t>(n)].size; }
    Node& node(int n) { return m_nodes[static_cast<std::size_t>(n)]; }
    void update(int n) { node(n).size = 1 + sizeOf(node(n).left) + sizeOf(node(n).right); }

    // All of a before all of b.
    int merge(int a, int b) {
        int root = -1;
        int* hook = &root; // the link that the next node on the merged spine hangs from
        m_path.clear();
        while (a >= 0 && b >= 0) {
            if (node(a).priority > node(b).priority) {
                *hook = a;
                m_path.push_back(a);
                hook = &node(a).right;
                a = node(a).right;
            } else {
                *hook = b;
                m_path.push_back(b);
                hook = &node(b).left;
                b = node(b).left;
            }
        }
        *hook = a < 0 ? b : a;
        updatePath();
        return root;
    }

    // The first count elements, and the rest.
    std::pair<int, int> split(int n, int count) {
        int front = -1;
        int back = -1;
        int* frontHook = &front; // where the next node of the front hangs: right of the front's last node
        int* backHook = &back;   // where the next node of the back hangs: left of the back's first node
        m_path.clear();
        while (n >= 0) {
            m_path.push_back(n);
            if (sizeOf(node(n).left) >= count) {
                *backHook = n;
                backHook = &node(n).left;
                n = node(n).left;
            } else {
                count -= sizeOf(node(n).left) + 1;
                *frontHook = n;
                frontHook = &node(n).right;
                n = node(n).right;
            }
        }
        *frontHook = -1;
        *backHook = -1;
        updatePath();
        return {front, back};
    }

    // Sizes along the path just walked, deepest first: each node's changed child lies deeper on the path.
    void updatePath() {
        for (auto at = m_path.rbegin(); at != m_path.rend(); ++at) {
            update(*at);
        }
    }

    void inOrder(int n, std::vector<int>& out) const {
        std::vector<int> stack;
        while (n >= 0 || !stack.empty()) {
            while (n >= 0) {
                stack.push_back(n);
                n = m_nodes[static_cast<std::size_t>(n)].left;
            }
            n = stack.back();
            stack.pop_back();
            out.push_back(m_nodes[static_cast<std::size_t>(n)].value);
            n = m_nodes[static_cast<std::size_t>(n)].right;
        }
    }

    std::vector<Node> m_nodes;
    std::vector<int> m_path; // the nodes that the last merge or split walked through, top first
    int m_root = -1;
    std::uint32_t m_seed = 2463534242u;
};

class CountTree {
  public:
    explicit CountTree(std::size_t size) : m_counts(size + 1, 0) {}
    void Add(std::size_t index) {
        for (std::size_t i = index + 1; i < m_counts.size(); i += i & (~i + 1)) {
            ++m_counts[i];
        }
    }
    /// How many added indices lie below index.
    std::int64_t Below(std::size_t index) const {
        std::int64_t sum = 0;
        for (std::size_t i = index; i > 0; i -= i & (~i + 1)) {
            sum += m_counts[i];
        }
        return sum;
    }

  private:
    std::vector<std::int64_t> m_counts;
};

} // namespace

bool FileKeyLess(const CString& a, const CString& b, SortOrder order) {
    return MakeKey(a, order) < MakeKey(b, order);
}

// NOTE: how the exchange procedure behaves, which this reproduces without its n * n comparisons.
// Its first pass (i = 0) carries the first strictly greatest key seen so far to the front: every record
// key moves forward to the next record's place and the last record ends at position 0. From then on pass i
// only touches positions 0..i: it inserts the name at i after every earlier name whose key is not greater,
// and each run of equal keys that the insertion shifts has its first name moved to the run's end. So the
// result is sorted, and inside each run of equal keys the order is what appending and rotating by one gives:
// a run rotates once for every later-inserted name with a smaller key.
void SortFileNames(std::vector<CString>& names, SortOrder order) {
    const std::size_t n = names.size();
    if (n < 2) {
        return;
    }
    std::vector<Key> keys;
    keys.reserve(n);
    for (const CString& name : names) {
        keys.push_back(MakeKey(name, order));
    }

    // The first pass, literally: it is linear.
    std::vector<int> slot(n);
    std::iota(slot.begin(), slot.end(), 0);
    for (std::size_t j = 1; j < n; ++j) {
        if (keys[static_cast<std::size_t>(slot[0])] < keys[static_cast<std::size_t>(slot[j])]) {
            std::swap(slot[0], slot[j]);
        }
    }

    // Dense ranks of the keys.
    std::vector<int> byKey(n);
    std::iota(byKey.begin(), byKey.end(), 0);
    std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    std::vector<int> rank(n);
    int groups = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && !(keys[static_cast<std::size_t>(byKey[k - 1])] == keys[static_cast<std::size_t>(byKey[k])])) {
            ++groups;
        }
        rank[static_cast<std::size_t>(byKey[k])] = groups;
    }
    ++groups;
    keys.clear();
    keys.shrink_to_fit();

    // For each position in pass order: how many names with a smaller key were inserted before it.
    std::vector<std::int64_t> smallerBefore(n);
    std::vector<std::int64_t> smallerInAll(static_cast<std::size_t>(groups), 0);
    {
        CountTree seen(static_cast<std::size_t>(groups));
        for (std::size_t i = 0; i < n; ++i) {
            const auto r = static_cast<std::size_t>(rank[static_cast<std::size_t>(slot[i])]);
            smallerBefore[i] = seen.Below(r);
            seen.Add(r);
        }
        for (std::size_t g = 0; g < static_cast<std::size_t>(groups); ++g) {
            smallerInAll[g] = seen.Below(g);
        }
    }

    // Members of each group in pass order.
    std::vector<int> groupStart(static_cast<std::size_t>(groups) + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        ++groupStart[static_cast<std::size_t>(rank[static_cast<std::size_t>(slot[i])]) + 1];
    }
    std::partial_sum(groupStart.begin(), groupStart.end(), groupStart.begin());
    std::vector<int> members(n);
    {
        std::vector<int> fill(groupStart.begin(), groupStart.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const auto g = static_cast<std::size_t>(rank[static_cast<std::size_t>(slot[i])]);
            members[static_cast<std::size_t>(fill[g]++)] = static_cast<int>(i);
        }
    }

    std::vector<int> finalOrder;
    finalOrder.reserve(n);
    for (std::size_t g = 0; g < static_cast<std::size_t>(groups); ++g) {
        const int first = groupStart[g];
        const int last = groupStart[g + 1];
        if (last - first == 1) {
            finalOrder.push_back(members[static_cast<std::size_t>(first)]);
            continue;
        }
        RotatingSequence run(static_cast<std::size_t>(last - first));
        for (int m = first; m < last; ++m) {
            const auto position = static_cast<std::size_t>(members[static_cast<std::size_t>(m)]);
            run.Append(static_cast<int>(position));
            const std::int64_t until =
                m + 1 < last ? smallerBefore[static_cast<std::size_t>(members[static_cast<std::size_t>(m + 1)])]
                             : smallerInAll[g];
            run.RotateLeft(until - smallerBefore[position]);
        }
        run.AppendInOrder(finalOrder);
    }

    std::vector<CString> sorted;
    sorted.reserve(n);
    for (const int position : finalOrder) {
        sorted.push_back(std::move(names[static_cast<std::size_t>(slot[static_cast<std::size_t>(position)])]));
    }
    names = std::move(sorted);
}

} // namespace corvane
