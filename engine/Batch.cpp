#include "engine/Batch.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/core/CharClass.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Rename.h"

namespace corvane {

SplitName SplitFileName(const CString& name) {
    const int dot = name.ReverseFind('.');
    if (dot < 0) {
        return {name, CString()};
    }
    CString extension = name.Right(name.GetLength() - dot);
    return {name.Left(name.GetLength() - extension.GetLength()), std::move(extension)};
}

CString StripDigits(const CString& text) {
    std::string kept;
    kept.reserve(text.str().size());
    for (const char ch : text.str()) {
        if (!isdigit(ch)) {
            kept += ch;
        }
    }
    CString result(std::move(kept));
    result.TrimRight();
    return result;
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

RenameOutcome RenameOrAsk(const BatchContext& context, const CString& oldName, const CString& newName) {
    if (context.model) {
        return context.model->RenameOrAsk(oldName, newName);
    }
    if (context.folder && rename(*context.folder, oldName, newName) == 0) {
        if (context.steps && oldName != newName) {
            // The file's own number, taken while it is surely ours: undo later renames only that very file.
            struct stat info {};
            const ino_t inode =
                ::fstatat(context.folder->Descriptor(), newName.str().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
                    ? info.st_ino
                    : 0;
            context.steps->push_back({oldName, newName, inode});
        }
        return RenameOutcome::Renamed;
    }
    return AfxMessageBox(kRenameErrorPrompt, MB_YESNO) == IDNO ? RenameOutcome::NotRenamedStop
                                                               : RenameOutcome::NotRenamedGoOn;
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

bool RunBatch(const BatchContext& context, std::span<const CString> names, const NameRule& rule,
              const OutcomeHook& onOutcome) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!BatchKeepsGoing(context, i, names.size())) {
            return false;
        }
        const std::optional<CString> newName = rule(i, names[i]);
        if (!newName) {
            continue;
        }
        const RenameOutcome outcome = RenameOrAsk(context, names[i], *newName);
        if (onOutcome) {
            onOutcome(i, *newName, outcome);
        }
        if (outcome == RenameOutcome::NotRenamedStop) {
            return false;
        }
    }
    return true;
}

} // namespace corvane
