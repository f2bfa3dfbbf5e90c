#pragma once

#include "engine/settings.h"

#include <QByteArrayView>

#include <string>

// Writes `contents` as the file `path` (its name in the system's bytes, as given) whole or
// not at all: into a new file beside it, every write checked, synced to the disk and closed,
// then renamed over it, so that a file of that name stays as it was until the new one is
// complete. A kill by SIGTERM, SIGINT or SIGHUP meanwhile removes the new file first.
// Returns 0, or the errno of the step that failed, the new file removed.
int writeWholeFile(const std::string& path, QByteArrayView contents);

// Why a file could not be written, by the errno that writeWholeFile returned: the disk is
// full, there is no permission, a part of the path is not a folder ...
Bilingual writeFailureReason(int error);

// The one line that says the file `name` (as visibleText shows it) could not be written
// and why, and that a file of that name was left as it was.
Bilingual writeFailure(const std::string& name, int error);
