#pragma once

#include <QTranslator>

// Stands for a loaded language: every text of the unit configuration's
// context comes back marked.
class MarkingTranslator : public QTranslator
{
public:
    static QString mark(const QString &text) { return QStringLiteral("DE:") + text; }

    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(context, "App::ConfigureUnitPresenter") != 0)
            return {};
        return mark(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }
};
