// The rating question: a second after the saves that changed ratings, the
// user is asked once whether the CT defaults should follow the new ratings.

#include "configureunitpresenter.h"

#include "logging.h"
#include <unittext.h>

#include <datamodel.h>
#include <ishellpresenter.h>
#include <presentationmanager.h>

#include <QVariantMap>

#include <utility>

namespace App {

Pelmora::PresentationManager *ConfigureUnitPresenter::presentationManager() const
{
    Pelmora::PresentationManager *manager = m_dataModel ? m_dataModel->presentationManager() : nullptr;
    return manager ? manager : m_settings.presentationManager();
}

Pelmora::IShellPresenter *ConfigureUnitPresenter::shellPresenter() const
{
    Pelmora::PresentationManager *manager = presentationManager();
    Pelmora::IShellPresenter *shell = manager ? manager->shellPresenter() : nullptr;
    if (!shell)
        qCWarning(lcUnitConfig) << "no shell presenter is registered to show the unit configuration's message";
    return shell;
}

void ConfigureUnitPresenter::startUpdateDefaultRatingConfig()
{
    if (m_ratingChanges.isEmpty())
        return;
    // The question runs an update: it is not put to a user who may not
    // make it (the role of the save that changed the ratings has gone).
    if (!mayWrite(Pelmora::IShellPresenter::ChangeUnitConfiguration, "asking to update the configurations from the new ratings")) {
        clearRatingChanges();
        return;
    }
    // What the saves stored themselves stays as they stored it, whatever
    // the answer.
    m_ratingAsked = m_ratingSaved;

    const QVariantMap no{{QStringLiteral("name"), unitConfigText("No")}};
    const QVariantMap yes{{QStringLiteral("name"), unitConfigText("Yes")},
                          {QStringLiteral("callbackObject"), QVariant::fromValue(this)},
                          {QStringLiteral("handleSlot"), QStringLiteral("updateDefaultConfigFromRating")},
                          {QStringLiteral("params"), QVariant(m_ratingChanges)},
                          {QStringLiteral("ActivePath"), true},
                          {QStringLiteral("keep"), false}};
    if (Pelmora::IShellPresenter *shell = shellPresenter()) {
        Q_EMIT shell->showMessagePanel(unitConfigText("Ratings Changed"),
                                       unitConfigText("Rating configurations have changed.\n"
                                                      "Do you wish to update the configurations based upon the "
                                                      "new ratings?"),
                                       QVariantList{no, yes}, true);
    }
    // Asked once: whatever the answer, these changes are not asked about
    // again.
    clearRatingChanges();
}

void ConfigureUnitPresenter::clearRatingChanges()
{
    m_ratingChanges.clear();
    m_ratingSaved.clear();
}

void ConfigureUnitPresenter::updateDefaultConfigFromRating(const QVariantList &params)
{
    if (!mayWrite(Pelmora::IShellPresenter::ChangeUnitConfiguration, "updating the configurations from the new ratings"))
        return;
    const WriteScope scope(*this);
    const QMap<int, QSet<int>> kept = std::exchange(m_ratingAsked, {});
    m_ratingKept = &kept;
    for (int i = 0; i < params.size();) {
        const UnitBoards board = UnitBoards(params.at(i++).toInt());
        bool mainsBreaker = true;
        int index = 0;
        if (BoardIndex::isSfm(board)) {
            if (i + 2 > params.size()) {
                qCWarning(lcUnitConfig) << "the rating change of subfeed module" << int(board)
                                        << "lacks its breaker; the list ends there";
                break;
            }
            mainsBreaker = params.at(i++).toBool();
            index = params.at(i++).toInt();
        }
        applyRatingDefaults(board, mainsBreaker, index, false);
    }
    m_ratingKept = nullptr;
    Q_EMIT selectedItemChanged();
}

} // namespace App
