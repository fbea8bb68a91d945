#include "about.h"

#include "commcardobject.h"

namespace model {

namespace {

// Component families in table order: first component, size, long and short
// name patterns (%1 the component within its family from 1, %2 the slot).
struct Family
{
    int first;
    int count;
    const char *longName;
    const char *shortName;
};

constexpr Family Families[] = {
    {0, 2, "VEXO %1 %2 Firmware Version", "VEXO%1 %2 Version"},
    {2, 6, "PBM %1 %2 Firmware Version", "PBM%1 %2 Version"},
    {8, 6, "SFM %1 %2 Firmware Version", "SFM%1 %2 Version"},
    {14, 2, "XFM %1 %2 Firmware Version", "XFM%1 %2 Version"},
    {16, 1, "EIB %1 %2 Firmware Version", "EIB%1 %2 Version"},
    {17, 7, "BAM %1 %2 Firmware Version", "BAM%1 %2 Version"},
};

static_assert(Families[5].first + Families[5].count == About::ComponentCount);

} // namespace

About::About(QObject *parent) : ModelObject(parent)
{
    for (auto &component : versions) {
        for (auto &slot : component) {
            slot = new Pelmora::StringValue(this, QString(), QString());
            values.append(slot);
        }
    }
    commCards = {new CommCardObject(parent, 0), new CommCardObject(parent, 1)};
    About::handleLanguageChanged();
}

About::~About()
{
    qDeleteAll(commCards);
    // The version values are children and go with this object.
}

void About::handleLanguageChanged()
{
    for (const Family &family : Families) {
        for (int i = 0; i < family.count; ++i) {
            const auto &component = versions[std::size_t(family.first + i)];
            for (int slot = 0; slot < VersionSlots; ++slot) {
                component[std::size_t(slot)]->setTranslatedNames(
                        QString::fromLatin1(family.longName).arg(i + 1).arg(slot + 1),
                        QString::fromLatin1(family.shortName).arg(i + 1).arg(slot + 1));
            }
        }
    }
    ModelObject::handleLanguageChanged();
}

} // namespace model
