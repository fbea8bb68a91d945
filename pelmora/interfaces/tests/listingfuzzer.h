#pragma once

// The archiver's technical listing reader over arbitrary output.

#include <archiver.h>

#include <QString>

#include <cstddef>
#include <cstdint>

// Whatever the output, reading must not crash, and a listing it accepts
// must name an archive type and hold exactly one member for each "Path"
// line after the members' separator, which follows the "--" line that ends
// the archiver's banner: no member may hide in another's lines. Returns an empty text when that holds; *accepted tells whether
// the listing was read.
inline QString fuzzArchiveListing(const uint8_t *data, size_t size, bool *accepted = nullptr)
{
    const QByteArray output(reinterpret_cast<const char *>(data), int(size));
    Pelmora::ArchiveListing listing;
    const bool ok = Pelmora::Archiver::parseListing(output, &listing);
    if (accepted)
        *accepted = ok;
    if (!ok)
        return QString();
    if (listing.type.isEmpty())
        return QStringLiteral("a listing accepted without an archive type");
    int paths = 0;
    bool banner = true;
    bool members = false;
    for (QString line : QString::fromUtf8(output).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (banner)
            banner = line != QLatin1String("--");
        else if (line == QLatin1String("----------"))
            members = true;
        else if (members && (line == QLatin1String("Path =") || line.startsWith(QLatin1String("Path = "))))
            ++paths;
    }
    if (paths != listing.members.size())
        return QStringLiteral("%1 Path lines read as %2 members").arg(paths).arg(listing.members.size());
    return QString();
}
