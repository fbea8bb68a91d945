#include "iupseventlogpresenter.h"

#include "presenterregistration.h"

namespace Pelmora {

IUpsEventLogPresenter::IUpsEventLogPresenter()
{
    registerPresenterType<IUpsEventLogPresenter>("IUpsEventLogPresenter");
}

IUpsEventLogPresenter::~IUpsEventLogPresenter() = default;

QStringList IUpsEventLogPresenter::filterNames(int)
{
    return {};
}

QHash<int, QByteArray> IUpsEventLogPresenter::filterTypes()
{
    return {};
}

QList<int> IUpsEventLogPresenter::sectionSizes() const
{
    return m_sectionSizes;
}

void IUpsEventLogPresenter::setSectionSizes(const QList<int> &sizes)
{
    if (sizes == m_sectionSizes)
        return;
    m_sectionSizes = sizes;
    Q_EMIT sectionSizesChanged();
}

QString IUpsEventLogPresenter::typeToString(int index)
{
    const QByteArray title = filterTypes().value(index);
    // Up to the first zero byte.
    return QString::fromLatin1(title.constData());
}

} // namespace Pelmora
