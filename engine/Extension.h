// Extension: add, change or remove the extension of every selected name.
#pragma once

#include <span>

#include "engine/Batch.h"
#include "platform/core/CString.h"

namespace corvane {

enum class ExtensionAction { Add, Change, Remove };
/// What Add does to a name that already has an extension.
enum class WhenAdding { DontAddNew, AddNew, AddIfDifferent, Overwrite };

/// Takes the edit box's text; returns it trimmed of white space, with a '.' put in front when it lacks one.
CString NormaliseExtension(CString typed);
/// Takes a name and a normalised extension; returns whether the name's last bytes equal it, case-sensitively.
bool EndsWithExtension(const CString& name, const CString& extension);
/// Takes a name, a normalised extension and the two choices; returns the new name.
CString ChangeExtension(const CString& name, const CString& extension, ExtensionAction action, WhenAdding whenAdding);

/// What the user chose when "Change" is pressed.
struct ExtensionOptions {
    CString typedText; ///< the edit box's text as typed
    ExtensionAction action = ExtensionAction::Change;
    WhenAdding whenAdding = WhenAdding::DontAddNew;
};

/// Takes the options and the selection list; renames every entry by the decision table. Returns false when the user
/// stopped it.
bool ChangeExtensions(const BatchContext& context, const ExtensionOptions& options, NameSpan names);

} // namespace corvane
