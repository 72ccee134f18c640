#include "engine/FileOrder.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string_view>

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
    std::vector<std::uint32_t> m_counts;
};

// Keys are compared a chunk of eight bytes at a time: a name's key is one field (its lower-case self) or two
// (lower-case extension, then lower-case base name), and a chunk is eight lowered bytes of one field from a
// depth on, missing bytes read as zero, packed so that chunks compare as the bytes do.
class KeyChunks {
  public:
    KeyChunks(std::function<std::string_view(std::size_t)> name, SortOrder order)
        : m_name(std::move(name)), m_fields(order == SortOrder::ByExtension ? 2 : 1) {}

    int Fields() const { return m_fields; }

    std::string_view Field(std::size_t index, int field) const {
        const std::string_view name = m_name(index);
        if (m_fields == 1) {
            return name;
        }
        const std::size_t dot = name.rfind('.');
        if (dot == std::string_view::npos) {
            return field == 0 ? std::string_view() : name;
        }
        return field == 0 ? name.substr(dot) : name.substr(0, dot);
    }

    static std::uint64_t Chunk(std::string_view field, std::size_t depth) {
        std::uint64_t chunk = 0;
        for (std::size_t k = 0; k < 8; ++k) {
            const std::size_t at = depth + k;
            auto byte = static_cast<unsigned char>(at < field.size() ? field[at] : 0);
            if (byte >= 'A' && byte <= 'Z') {
                byte = static_cast<unsigned char>(byte | 0x20);
            }
            chunk = (chunk << 8) | byte;
        }
        return chunk;
    }

  private:
    std::function<std::string_view(std::size_t)> m_name;
    int m_fields;
};

// Dense ranks of the names' keys: equal keys share a rank, a smaller key has a smaller rank. An MSD sort by
// chunks: each run of equal chunks is refined by the next chunk, or by the next field once every key in it
// has ended. A key that ends inside a chunk is a prefix of every longer key with the same chunk, so it sorts
// before them, and among ended keys the shorter one first; equal lengths mean equal fields.
std::vector<std::uint32_t> KeyRanks(std::size_t n, const KeyChunks& keys, std::uint32_t& groups) {
    struct Item {
        std::uint64_t chunk;
        std::uint32_t index;
        std::uint32_t length; // of the field being refined
    };
    std::vector<Item> items(n);
    for (std::size_t i = 0; i < n; ++i) {
        items[i].index = static_cast<std::uint32_t>(i);
    }
    std::vector<bool> groupStart(n, false); // where a new key begins, once items are in key order
    if (n > 0) {
        groupStart[0] = true;
    }
    struct Range {
        std::size_t begin;
        std::size_t end;
        int field;
        std::size_t depth;
    };
    std::vector<Range> work{{0, n, 0, 0}};
    while (!work.empty()) {
        const Range range = work.back();
        work.pop_back();
        const auto first = items.begin() + static_cast<std::ptrdiff_t>(range.begin);
        const auto last = items.begin() + static_cast<std::ptrdiff_t>(range.end);
        for (auto item = first; item != last; ++item) {
            const std::string_view field = keys.Field(item->index, range.field);
            item->chunk = KeyChunks::Chunk(field, range.depth);
            item->length = static_cast<std::uint32_t>(field.size());
        }
        const std::size_t ends = range.depth + 8;
        // Chunk first; among equal chunks the ended keys first, shorter first; the rest stay together.
        std::sort(first, last, [ends](const Item& a, const Item& b) {
            if (a.chunk != b.chunk) {
                return a.chunk < b.chunk;
            }
            const std::uint32_t la = a.length <= ends ? a.length : UINT32_MAX;
            const std::uint32_t lb = b.length <= ends ? b.length : UINT32_MAX;
            return la < lb;
        });
        std::size_t run = range.begin;
        while (run < range.end) {
            const Item& head = items[run];
            const bool ended = head.length <= ends;
            std::size_t runEnd = run + 1;
            while (runEnd < range.end && items[runEnd].chunk == head.chunk &&
                   (ended ? items[runEnd].length == head.length : items[runEnd].length > ends)) {
                ++runEnd;
            }
            groupStart[run] = true;
            if (runEnd - run > 1) {
                if (!ended) {
                    work.push_back({run, runEnd, range.field, ends});
                } else if (range.field + 1 < keys.Fields()) {
                    work.push_back({run, runEnd, range.field + 1, 0});
                }
            }
            run = runEnd;
        }
    }
    std::vector<std::uint32_t> rank(n);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && groupStart[k]) {
            ++group;
        }
        rank[items[k].index] = group;
    }
    groups = n == 0 ? 0 : group + 1;
    return rank;
}

// NOTE: how the exchange procedure behaves, which this reproduces without its n * n comparisons.
// Its first pass (i = 0) carries the first strictly greatest key seen so far to the front: every record
// key moves forward to the next record's place and the last record ends at position 0. From then on pass i
// only touches positions 0..i: it inserts the name at i after every earlier name whose key is not greater,
// and each run of equal keys that the insertion shifts has its first name moved to the run's end. So the
// result is sorted, and inside each run of equal keys the order is what appending and rotating by one gives:
// a run rotates once for every later-inserted name with a smaller key.
std::vector<std::uint32_t> ExchangeOrder(std::size_t n, const KeyChunks& keys) {
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    if (n < 2) {
        return order;
    }
    std::uint32_t groupCount = 0;
    std::vector<std::uint32_t> rank = KeyRanks(n, keys, groupCount);
    const auto groups = static_cast<std::size_t>(groupCount);
    if (groups == n) {
        // Every key differs, so the procedure's sorted result is the only order there is.
        for (std::size_t i = 0; i < n; ++i) {
            order[rank[i]] = static_cast<std::uint32_t>(i);
        }
        return order;
    }

    // The first pass, literally: it is linear.
    std::vector<std::uint32_t>& slot = order;
    for (std::size_t j = 1; j < n; ++j) {
        if (rank[slot[0]] < rank[slot[j]]) {
            std::swap(slot[0], slot[j]);
        }
    }

    // For each position in pass order: how many names with a smaller key were inserted before it.
    std::vector<std::uint32_t> smallerBefore(n);
    std::vector<std::uint32_t> smallerInAll(groups, 0);
    {
        CountTree seen(groups);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t r = rank[slot[i]];
            smallerBefore[i] = static_cast<std::uint32_t>(seen.Below(r));
            seen.Add(r);
        }
        for (std::size_t g = 0; g < groups; ++g) {
            smallerInAll[g] = static_cast<std::uint32_t>(seen.Below(g));
        }
    }

    // Members of each group in pass order.
    std::vector<std::uint32_t> groupStart(groups + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        ++groupStart[rank[slot[i]] + 1];
    }
    std::partial_sum(groupStart.begin(), groupStart.end(), groupStart.begin());
    std::vector<std::uint32_t> members(n);
    {
        std::vector<std::uint32_t> fill(groupStart.begin(), groupStart.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            members[fill[rank[slot[i]]]++] = static_cast<std::uint32_t>(i);
        }
    }

    std::vector<int> finalOrder;
    finalOrder.reserve(n);
    for (std::size_t g = 0; g < groups; ++g) {
        const std::uint32_t first = groupStart[g];
        const std::uint32_t last = groupStart[g + 1];
        if (last - first == 1) {
            finalOrder.push_back(static_cast<int>(members[first]));
            continue;
        }
        RotatingSequence run(last - first);
        for (std::uint32_t m = first; m < last; ++m) {
            const std::uint32_t position = members[m];
            run.Append(static_cast<int>(position));
            const std::int64_t until = m + 1 < last ? smallerBefore[members[m + 1]] : smallerInAll[g];
            run.RotateLeft(until - smallerBefore[position]);
        }
        run.AppendInOrder(finalOrder);
    }

    std::vector<std::uint32_t> result(n);
    for (std::size_t k = 0; k < n; ++k) {
        result[k] = slot[static_cast<std::size_t>(finalOrder[k])];
    }
    return result;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

unsigned char lowered(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte | 0x20) : byte;
}

// The alphabetical order, then a stable sort by the natural key: names equal naturally stay as that order has
// them.
std::vector<std::uint32_t> NaturalOrder(std::size_t n, const std::function<std::string_view(std::size_t)>& name) {
    std::vector<std::uint32_t> order = ExchangeOrder(n, KeyChunks(name, SortOrder::Alphabetical));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return NaturalCompare(name(a), name(b)) < 0; });
    return order;
}

std::vector<std::uint32_t> SortedOrder(std::size_t n, const std::function<std::string_view(std::size_t)>& name,
                                       SortOrder order) {
    if (order == SortOrder::Naturally) {
        return NaturalOrder(n, name);
    }
    return ExchangeOrder(n, KeyChunks(name, order));
}

} // namespace

int NaturalCompare(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // Two numbers: without their leading zeros, the longer is the greater, else the first digit that
            // differs decides. No conversion, so a run of any length compares rightly.
            while (i < a.size() && a[i] == '0') {
                ++i;
            }
            while (j < b.size() && b[j] == '0') {
                ++j;
            }
            const std::size_t aStart = i;
            const std::size_t bStart = j;
            while (i < a.size() && isDigit(a[i])) {
                ++i;
            }
            while (j < b.size() && isDigit(b[j])) {
                ++j;
            }
            if (i - aStart != j - bStart) {
                return i - aStart < j - bStart ? -1 : 1;
            }
            if (const int c = a.substr(aStart, i - aStart).compare(b.substr(bStart, j - bStart)); c != 0) {
                return c < 0 ? -1 : 1;
            }
            continue;
        }
        const unsigned char x = lowered(a[i]);
        const unsigned char y = lowered(b[j]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
        ++i;
        ++j;
    }
    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    return aLeft == bLeft ? 0 : aLeft ? 1 : -1;
}

bool FileKeyLess(const CString& a, const CString& b, SortOrder order) {
    if (order == SortOrder::Naturally) {
        const int natural = NaturalCompare(a.str(), b.str());
        return natural != 0 ? natural < 0 : MakeKey(a, SortOrder::Alphabetical) < MakeKey(b, SortOrder::Alphabetical);
    }
    return MakeKey(a, order) < MakeKey(b, order);
}

void SortFileNames(CStringArray& names, SortOrder order) {
    names.Reorder(SortedOrder(
        static_cast<std::size_t>(names.GetSize()), [&](std::size_t i) { return names.View(static_cast<int>(i)); },
        order));
}

void SortFileNames(std::vector<CString>& names, SortOrder order) {
    const std::vector<std::uint32_t> sortedOrder = SortedOrder(
        names.size(), [&](std::size_t i) { return std::string_view(names[i].str()); }, order);
    std::vector<CString> sorted;
    sorted.reserve(names.size());
    for (const std::uint32_t from : sortedOrder) {
        sorted.push_back(std::move(names[from]));
    }
    names = std::move(sorted);
}

} // namespace corvane
