#pragma once

#include <presentationmanager.h>

#include <QPointer>

namespace App {

class StatusPresenter;

// The program's presentation manager: the library's, plus the status
// presenter of the unit's status screen ("Presentation.statusPresenter"),
// a presenter the library does not know. The status presenter is required:
// without it the presentation is not initialised.
class AppPresentationManager : public Pelmora::PresentationManager
{
    Q_OBJECT
    Q_PROPERTY(App::StatusPresenter *statusPresenter READ statusPresenter CONSTANT)
public:
    explicit AppPresentationManager(Pelmora::ISettings &settings);
    ~AppPresentationManager() override;

    // Takes ownership, like every registered presenter.
    void setStatusPresenter(StatusPresenter *presenter);
    StatusPresenter *statusPresenter() const;

    bool checkPresenters() const override;

private:
    QPointer<StatusPresenter> m_statusPresenter; // owned through the presenter list
};

} // namespace App
