/*
 * Works out new names by adding, replacing or removing an extension. The typed text is normalised
 * once, then RunBatch calls back with each old name and gets the new one.
 */
#include "engine/Extension.h"

#include "engine/Batch.h"
#include "platform/core/CharClass.h"

namespace corvane {

CString NormaliseExtension(CString typed) {
    typed.TrimLeft();
    typed.TrimRight();
    // Blank text stays empty instead of becoming a lone dot, while " jpg " becomes ".jpg".
    if (!typed.IsEmpty() && typed[0] != '.') {
        return '.' + typed;
    }
    return typed;
}

bool EndsWithExtension(const CString& name, const CString& extension) {
    return strcmp(name.Right(extension.GetLength()), extension) == 0;
}

CString ChangeExtension(const CString& name, const CString& extension, ExtensionAction action, WhenAdding whenAdding) {
    const SplitName split = SplitFileName(name);
    switch (action) {
    case ExtensionAction::Add:
        switch (whenAdding) {
        case WhenAdding::DontAddNew:
            return split.extension.IsEmpty() ? name + extension : name;
        case WhenAdding::AddNew:
            return name + extension;
        case WhenAdding::AddIfDifferent:
            // Adding ".jpg" turns "a.txt" into "a.txt.jpg"; a second run leaves that name alone.
            return EndsWithExtension(name, extension) ? name : name + extension;
        case WhenAdding::Overwrite:
            // Leaves only the inner switch, so the return below it replaces the extension just as
            // Change does.
            break;
        }
        return split.base + extension;
    case ExtensionAction::Change:
        return split.base + extension;
    case ExtensionAction::Remove:
        // An empty box or a lone dot names no extension in particular, so every extension goes.
        if (extension.GetLength() < 2 || EndsWithExtension(name, extension)) {
            return split.base;
        }
        // Removing ".jpg" leaves "a.txt" as it is.
        return name;
    }
    return name;
}

bool ChangeExtensions(const BatchContext& context, const ExtensionOptions& options, NameSpan names) {
    const CString extension = NormaliseExtension(options.typedText);
    return RunBatch(context, names, [&](std::size_t, const CString& old) {
        return ChangeExtension(old, extension, options.action, options.whenAdding);
    });
}

} // namespace corvane
