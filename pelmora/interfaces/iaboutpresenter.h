#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the About screen.
class PELMORA_EXPORT IAboutPresenter : public IPresenter
{
    Q_OBJECT
public:
    IAboutPresenter();
    ~IAboutPresenter() override;

    // The texts are translated by the program's presenter: read them again.
    void handleLanguageChanged() override;

Q_SIGNALS:
    void serialNumberChanged();
    void modelChanged();
    void modelNumberChanged();
    void legalNoticesChanged();
};

} // namespace Pelmora
