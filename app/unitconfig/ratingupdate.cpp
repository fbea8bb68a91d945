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
    // What the saves stored themselves stays as they stored it, whatever
    // the answer.
    m_ratingAsked = m_ratingSaved;
    // The question runs an update: it is not put to a user whom the entries
    // it would write let derive nothing (the role of the save that changed
    // the ratings may have gone, or the ratings' follow-ups are another
    // role's).
    if (!ratingChangesDeriveAnything()) {
        qCInfo(lcUnitConfig) << "the rating changes derive nothing this user may write: no question";
        m_ratingAsked.clear();
        m_ratingQuestion.clear();
        clearRatingChanges();
        return;
    }
    m_ratingQuestion = m_ratingChanges;

    const QVariantMap no{{QStringLiteral("name"), unitConfigText("No")}};
    const QVariantMap yes{{QStringLiteral("name"), unitConfigText("Yes")},
                          {QStringLiteral("callbackObject"), QVariant::fromValue(this)},
                          {QStringLiteral("handleSlot"), QStringLiteral("updateDefaultConfigFromRating")},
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

namespace {

// Each change of a rating change list: a board, and for a subfeed module
// whether its mains breaker or which subfeed.
template<typename Visit>
void forEachRatingChange(const QVariantList &params, Visit visit)
{
    for (int i = 0; i < params.size();) {
        const auto board = ConfigureUnitPresenter::UnitBoards(params.at(i++).toInt());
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
        visit(board, mainsBreaker, index);
    }
}

} // namespace

bool ConfigureUnitPresenter::ratingChangesDeriveAnything() const
{
    bool any = false;
    forEachRatingChange(m_ratingChanges, [&](UnitBoards board, bool mainsBreaker, int index) {
        any = any || !ratingDefaults(board, mainsBreaker, index, nullptr).isEmpty();
    });
    return any;
}

void ConfigureUnitPresenter::updateDefaultConfigFromRating()
{
    // The boards are the ones the question was put for, never the caller's;
    // each value is written only where its entry lets this user's rating
    // change derive it.
    const QVariantList changes = std::exchange(m_ratingQuestion, {});
    if (changes.isEmpty()) {
        qCWarning(lcUnitConfig) << "no rating question is open: nothing to update";
        return;
    }
    const QMap<int, QSet<int>> kept = std::exchange(m_ratingAsked, {});
    m_ratingKept = &kept;
    forEachRatingChange(changes, [this](UnitBoards board, bool mainsBreaker, int index) {
        applyRatingDefaults(board, mainsBreaker, index, false);
    });
    m_ratingKept = nullptr;
    Q_EMIT selectedItemChanged();
}

} // namespace App
