// The backup's folder copy: everything in the source folder, sub-folders included, into the
// target folder. An existing entry of the target is never overwritten: the copy gets the
// next free name "naam - Kopie.ext", "naam - Kopie (2).ext", ... Each file is written under a
// temporary name, compared with its source and only then renamed, so a failure or a cancel
// leaves no partial file. Symbolic links are not followed.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace vtl::backup {

// A reason to refuse the copy before anything is written, or an empty text.
QString checkFolders(const QString& bron, const QString& doel);

// The first name of "naam - Kopie.ext", "naam - Kopie (2).ext", ... that is free in `folder`;
// `name` itself when it is free.
QString freeName(const QString& folder, const QString& name);

struct Result {
    bool ok = true;
    bool cancelled = false;
    QString failedFile;        // the source file the copy stopped at
    QString reason;            // Dutch
    int files = 0;             // files copied
    QStringList renamed;       // target names that differ from the source names
};

// Progress: bytes done, bytes in all, the file being copied; returning false cancels.
using Progress = std::function<bool(qint64 done, qint64 total, const QString& file)>;

Result copyFolder(const QString& bron, const QString& doel, const Progress& progress = {});

} // namespace vtl::backup
