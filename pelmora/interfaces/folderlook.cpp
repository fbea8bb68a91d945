/*
 * Walks a folder tree level by level in a loop, without recursion: one list holds the folders
 * being read, another gathers those for the next level. Both counters run across the whole walk,
 * so the limits apply to the tree, not to each folder. A stop or a limit still returns what was
 * found.
 */
#include "folderlook.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace Pelmora {

LookFinding lookThrough(const QString &folder, const LookBounds &bounds,
                        const std::function<bool(const QString &name)> &matches,
                        const std::function<bool()> &stopped)
{
    LookFinding finding;
    QStringList level{folder};
    int folders = 0;
    int entries = 0;
    for (int depth = 0; depth <= bounds.depth && !level.isEmpty(); ++depth) {
        QStringList below;
        for (const QString &current : qAsConst(level)) {
            // Later levels are trimmed to fit, so this trips only for a limit of zero or less.
            if (folders++ >= bounds.maxFolders) {
                finding.cut = true;
                return finding;
            }
            // Hidden entries and links are listed, and counted, too: a
            // filter of the iterator would pass over them unseen.
            QDirIterator it(current, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            while (it.hasNext()) {
                if (stopped())
                    return finding;
                // With maxEntries 100, a walk of exactly 100 entries ends uncut; a 101st sets cut.
                if (entries++ >= bounds.maxEntries) {
                    finding.cut = true;
                    return finding;
                }
                it.next();
                const QFileInfo info = it.fileInfo();
                const QString name = info.fileName();
                if (name.startsWith(QLatin1Char('.')) || info.isSymLink())
                    continue;
                if (matches(name))
                    finding.found.append(info.filePath());
                if (depth < bounds.depth && info.isDir())
                    below.append(info.filePath());
            }
        }
        // Sorted before trimming, so which folders are dropped does not depend on the listing
        // order.
        std::sort(below.begin(), below.end());
        // Only as many folders wait as the look may still read.
        const int room = std::max(0, bounds.maxFolders - folders);
        // With maxFolders 10 and 4 read, 9 waiting folders shrink to the first 6.
        if (below.size() > room) {
            below.erase(below.begin() + room, below.end());
            finding.cut = true;
        }
        level = below;
    }
    return finding;
}

} // namespace Pelmora
