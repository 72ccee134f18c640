#include "engine/Batch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/CharClass.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Rename.h"

namespace corvane {

SplitName SplitFileName(const CString& name) {
    const SplitNameView split = SplitFileNameView(name.str());
    return {CString(split.base), CString(split.extension)};
}

SplitNameView SplitFileNameView(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return {name, {}};
    }
    return {name.substr(0, dot), name.substr(dot)};
}

CString StripDigits(const CString& text) {
    std::string kept;
    StripDigitsInto(text.str(), kept);
    return CString(std::move(kept));
}

void StripDigitsInto(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (const char ch : text) {
        if (!isdigit(ch)) {
            out += ch;
        }
    }
    while (!out.empty() && isspace(out.back())) {
        out.pop_back();
    }
}

std::optional<EntryIdentity> IdentityOfEntry(const FolderHandle& folder, const CString& name) {
    struct statx info {};
    if (::statx(folder.Descriptor(), name.str().c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC,
                STATX_INO | STATX_BTIME, &info) != 0) {
        return std::nullopt;
    }
    EntryIdentity identity;
    identity.inode = info.stx_ino;
    if (info.stx_mask & STATX_BTIME) {
        identity.born = static_cast<std::uint64_t>(info.stx_btime.tv_sec) * 1000000000u + info.stx_btime.tv_nsec;
    }
    return identity;
}

void RenameSteps::Add(std::string_view oldName, std::string_view newName, EntryIdentity identity) {
    if (m_count == m_chunks.size() * kChunkSteps) {
        if (!m_chunks.empty()) {
            m_chunks.back().bytes.shrink_to_fit(); // full: what it has room for more stays unused
        }
        Chunk& chunk = m_chunks.emplace_back();
        chunk.records.reserve(kChunkSteps);
        // Most often the names of one chunk are about as long as those of the one before.
        chunk.bytes.reserve(m_chunks.size() > 1 ? m_chunks[m_chunks.size() - 2].bytes.size() + 4096 : 4096);
    }
    Chunk& chunk = m_chunks.back();
    if (UINT32_MAX - chunk.bytes.size() < oldName.size() + newName.size()) {
        throw std::length_error("the names of a rename record's chunk pass 4 GiB");
    }
    chunk.bytes.insert(chunk.bytes.end(), oldName.begin(), oldName.end());
    const auto oldEnd = static_cast<std::uint32_t>(chunk.bytes.size());
    chunk.bytes.insert(chunk.bytes.end(), newName.begin(), newName.end());
    chunk.records.push_back({oldEnd, static_cast<std::uint32_t>(chunk.bytes.size()), identity.inode});
    if (identity.born != 0) {
        m_born.emplace_back(m_count, identity.born);
    }
    ++m_count;
}

RenameStepView RenameSteps::operator[](std::size_t index) const {
    const Chunk& chunk = m_chunks[index >> kChunkShift];
    const std::size_t within = index & (kChunkSteps - 1);
    const Record& record = chunk.records[within];
    const std::uint32_t start = within == 0 ? 0 : chunk.records[within - 1].newEnd;
    RenameStepView step;
    step.oldName = std::string_view(chunk.bytes.data() + start, record.oldEnd - start);
    step.newName = std::string_view(chunk.bytes.data() + record.oldEnd, record.newEnd - record.oldEnd);
    step.inode = record.inode;
    if (!m_born.empty()) {
        const auto born = std::lower_bound(m_born.begin(), m_born.end(), index,
                                           [](const auto& entry, std::size_t at) { return entry.first < at; });
        if (born != m_born.end() && born->first == index) {
            step.born = born->second;
        }
    }
    return step;
}

void RenameSteps::reserve(std::size_t steps) {
    m_chunks.reserve((steps + kChunkSteps - 1) / kChunkSteps);
}

void RenameSteps::shrink_to_fit() {
    if (!m_chunks.empty()) {
        m_chunks.back().bytes.shrink_to_fit();
        m_chunks.back().records.shrink_to_fit();
    }
    m_chunks.shrink_to_fit();
    m_born.shrink_to_fit();
}

std::size_t RenameSteps::HeapBytes() const {
    std::size_t bytes = m_chunks.capacity() * sizeof(Chunk) + m_born.capacity() * sizeof(m_born[0]);
    for (const Chunk& chunk : m_chunks) {
        bytes += chunk.bytes.capacity() + chunk.records.capacity() * sizeof(Record);
    }
    return bytes;
}

RenameSteps RenameSteps::Take(const std::vector<bool>& taken) {
    const std::size_t flagged = static_cast<std::size_t>(std::count(taken.begin(), taken.end(), true));
    if (flagged == 0) {
        return {};
    }
    if (flagged == m_count) {
        return std::move(*this);
    }
    RenameSteps out;
    RenameSteps kept;
    out.reserve(flagged);
    kept.reserve(m_count - flagged);
    for (std::size_t i = 0; i < m_count; ++i) {
        const RenameStepView step = (*this)[i];
        (taken[i] ? out : kept).Add(step.oldName, step.newName, {step.inode, step.born});
        if ((i & (kChunkSteps - 1)) == kChunkSteps - 1 || i + 1 == m_count) {
            m_chunks[i >> kChunkShift] = Chunk(); // passed: its steps stand in the two records now
        }
    }
    out.shrink_to_fit();
    kept.shrink_to_fit();
    *this = std::move(kept);
    return out;
}

namespace {

// A folder of more entries than this takes longer to list than the batch's window may stand still, and its
// listing would stay beside the batch's own names: its files are asked one at a time instead. Where the
// folder's own size already says it holds that many (about 40 bytes an entry on ext4), it is not read at all.
constexpr std::size_t kMostListed = 250000;
constexpr off_t kMostListedBytes = 24 << 20;

} // namespace

void ListedIdentities::read(const FolderHandle& folder) {
    const int fd = folder.IsOpen() ? ::openat(folder.Descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > kMostListedBytes) {
        ::close(fd);
        return;
    }
    DIR* listing = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!listing) {
        if (fd >= 0) {
            ::close(fd);
        }
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        if (m_entries.size() >= kMostListed) {
            ::closedir(listing);
            std::vector<Entry>().swap(m_entries);
            std::string().swap(m_names);
            return;
        }
        const std::string_view name(entry->d_name);
        if (name != "." && name != ".." && m_names.size() + name.size() < UINT32_MAX) {
            m_entries.push_back(
                {static_cast<std::uint32_t>(m_names.size()), static_cast<std::uint32_t>(name.size()), entry->d_ino});
            m_names.append(name);
        }
    }
    ::closedir(listing);
    std::size_t size = 16;
    while (size < 2 * m_entries.size()) {
        size *= 2;
    }
    m_table.assign(size, -1);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        index(i);
    }
}

void ListedIdentities::index(std::size_t entry) {
    if (2 * (entry + 1) > m_table.size()) {
        m_table.assign(std::max<std::size_t>(16, 2 * m_table.size()), -1);
        for (std::size_t i = 0; i < entry; ++i) {
            index(i);
        }
    }
    const std::size_t mask = m_table.size() - 1;
    const Entry& at = m_entries[entry];
    std::size_t slot = std::hash<std::string_view>{}(std::string_view(m_names).substr(at.offset, at.length)) & mask;
    while (m_table[slot] >= 0) {
        slot = (slot + 1) & mask;
    }
    m_table[slot] = static_cast<std::int32_t>(entry);
}

void ListedIdentities::bears(std::string_view name, ino_t inode) {
    if (Entry* listed = find(name)) {
        listed->inode = inode;
        return;
    }
    if (m_names.size() + name.size() >= UINT32_MAX || m_entries.size() >= INT32_MAX) {
        return;
    }
    m_entries.push_back({static_cast<std::uint32_t>(m_names.size()), static_cast<std::uint32_t>(name.size()), inode});
    m_names.append(name);
    index(m_entries.size() - 1);
}

ListedIdentities::Entry* ListedIdentities::find(std::string_view name) {
    if (m_table.empty()) {
        return nullptr;
    }
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>{}(name)&mask; m_table[slot] >= 0; slot = (slot + 1) & mask) {
        Entry& entry = m_entries[static_cast<std::size_t>(m_table[slot])];
        if (std::string_view(m_names).substr(entry.offset, entry.length) == name) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<EntryIdentity> ListedIdentities::Renamed(const FolderHandle& folder, const CString& oldName,
                                                       const CString& newName) {
    if (m_trust == Trust::Unread) {
        read(folder);
        // Some file systems number their listings their own way (FUSE daemons that give no inode numbers
        // there): the listing is trusted only where it agrees with the file system on the file just renamed.
        const std::optional<EntryIdentity> asked = IdentityOfEntry(folder, newName);
        const Entry* listed = find(newName.str());
        m_trust = asked && listed && listed->inode == asked->inode ? Trust::Yes : Trust::No;
        return asked;
    }
    if (m_trust == Trust::No) {
        return IdentityOfEntry(folder, newName);
    }
    Entry* listed = find(oldName.str());
    std::optional<EntryIdentity> identity;
    if (!listed || listed->inode == 0) {
        // A name the listing did not hold, or one already renamed from without this batch bringing a file there.
        identity = IdentityOfEntry(folder, newName);
    } else {
        identity = EntryIdentity{listed->inode, 0};
        listed->inode = 0;
    }
    if (identity) {
        bears(newName.str(), identity->inode);
    }
    return identity;
}

RenameOutcome RenameOrAsk(const BatchContext& context, const CString& oldName, const CString& newName) {
    if (context.model) {
        return context.model->RenameOrAsk(oldName, newName);
    }
    if (context.folder && rename(*context.folder, oldName, newName) == 0) {
        if (context.steps && oldName != newName) {
            // The file's own number, taken while it is surely ours: undo later renames only that very file.
            struct stat info {};
            ino_t inode = 0;
            if (context.identities) {
                const std::optional<EntryIdentity> identity =
                    context.identities->Renamed(*context.folder, oldName, newName);
                inode = identity ? identity->inode : 0;
            } else if (::fstatat(context.folder->Descriptor(), newName.str().c_str(), &info, AT_SYMLINK_NOFOLLOW) ==
                       0) {
                inode = info.st_ino;
            }
            context.steps->Add(oldName.str(), newName.str(), {inode, 0});
        }
        return RenameOutcome::Renamed;
    }
    return AfxMessageBox(kRenameErrorPrompt, MB_YESNO) == IDNO ? RenameOutcome::NotRenamedStop
                                                               : RenameOutcome::NotRenamedGoOn;
}

RenameOutcome RenameListedOrAsk(const BatchContext& context, NameSpan names, std::size_t index,
                                const CString& oldName, const CString& newName) {
    return context.model ? context.model->RenameListedOrAsk(names, index, oldName, newName)
                         : RenameOrAsk(context, oldName, newName);
}

bool BatchKeepsGoing(const BatchContext& context, std::size_t done, std::size_t total) {
    // A foreseen batch is the preview's: nothing to show, and nothing may run while it is worked out.
    return context.model || !context.observer || context.observer->KeepGoing(done, total);
}

void NoteLeftAlone(const BatchContext& context, const CString& oldName, const CString& reason) {
    if (context.model) {
        context.model->LeftAlone(oldName, reason);
    }
}

namespace {

// A foreseen batch whose rule does not hear the outcomes: each new name is worked out a few files ahead and the
// model told of it, so that what it looks the name up in comes from memory while the files before are foreseen.
// The requests reach the model in the same order as ever. Each slot keeps a name's old name and its new one
// until its request is made, and is filled again after: one slot more than the names worked out, since the next
// one is worked out before the request of the one it follows. write(i, old, newName) fills both strings and
// returns whether the rule gave the file a new name.
template <class Write> bool foreseeAhead(BatchModel& model, NameSpan names, const Write& write) {
    constexpr std::size_t kAhead = 4;
    constexpr std::size_t kSlots = kAhead + 1;
    std::array<CString, kSlots> old;
    std::array<CString, kSlots> written;
    std::array<bool, kSlots> renames{};
    const auto workOut = [&](std::size_t i) {
        const std::size_t slot = i % kSlots;
        renames[slot] = write(i, old[slot], written[slot]);
        if (renames[slot]) {
            model.Expect(written[slot]);
        }
    };
    for (std::size_t i = 0; i < names.size() && i < kAhead; ++i) {
        workOut(i);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i + kAhead < names.size()) {
            workOut(i + kAhead);
        }
        const std::size_t slot = i % kSlots;
        if (renames[slot] &&
            model.RenameListedOrAsk(names, i, old[slot], written[slot]) == RenameOutcome::NotRenamedStop) {
            return false;
        }
    }
    return true;
}

// The batch itself, or a foreseen one whose rule hears the outcomes, one file after another.
template <class Write>
bool walk(const BatchContext& context, NameSpan names, const Write& write, const OutcomeHook& onOutcome) {
    CString old;
    CString newName;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!BatchKeepsGoing(context, i, names.size())) {
            return false;
        }
        if (!write(i, old, newName)) {
            continue;
        }
        const RenameOutcome outcome = RenameListedOrAsk(context, names, i, old, newName);
        if (onOutcome) {
            onOutcome(i, newName, outcome);
        }
        if (outcome == RenameOutcome::NotRenamedStop) {
            return false;
        }
    }
    return true;
}

} // namespace

bool RunBatch(const BatchContext& context, NameSpan names, const NameWriter& rule) {
    const auto write = [&](std::size_t i, CString& old, CString& newName) {
        return rule(i, Fill(old, names[i]).str(), newName.str());
    };
    if (context.model) {
        context.model->PassStarts();
        return foreseeAhead(*context.model, names, write);
    }
    return walk(context, names, write, {});
}

bool RunBatch(const BatchContext& context, NameSpan names, const NameRule& rule, const OutcomeHook& onOutcome) {
    const auto write = [&](std::size_t i, CString& old, CString& newName) {
        std::optional<CString> given = rule(i, Fill(old, names[i]));
        if (given) {
            newName = std::move(*given);
        }
        return given.has_value();
    };
    if (context.model) {
        context.model->PassStarts();
        if (!onOutcome) {
            return foreseeAhead(*context.model, names, write);
        }
    }
    return walk(context, names, write, onOutcome);
}

} // namespace corvane
