#pragma once

#include "pelmora_export.h"

#include <tablemodel.h>

#include <QDateTime>
#include <QHash>
#include <QString>

namespace Pelmora {

class IFormatsSettings;

// The audit log: user events (logins, logouts, firmware updates, event
// tests), newest first, kept in an XML file that is rewritten after every
// event, shown with the current date and time formats and exported as CSV
// or XML.
class PELMORA_EXPORT AuditLogModel : public QelModels::TableModel
{
    Q_OBJECT
public:
    // Data columns of a row; the parameter is shown inside the event type.
    enum DataColumn { IdColumn = 0, InstantColumn, UserColumn, TypeColumn, ParameterColumn };

    // formats must outlive the model. Loads fileBase + ".xml".
    AuditLogModel(const IFormatsSettings &formats, const QString &fileBase, QObject *parent = nullptr);
    ~AuditLogModel() override;

    QString fileName() const { return m_fileName; }

    // Records an event at the current moment as the top row and saves.
    void insert(const QString &user, int type, const QString &para);
    // Empties the log and deletes its file.
    virtual void clearLog();

    // The file content: one line, the oldest event first.
    QString toString() const;
    // Replaces the rows with those of the file. A file that breaks midway
    // keeps the events before the break; the whole file is kept beside it
    // as fileName() + ".broken".
    void load();

    void addEventTypeString(int type, const QString &text);
    // Empty for a type without a text.
    virtual QString getEventTypeString(int type, bool translated) const;

    Q_INVOKABLE QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The shown rows, newest first, as XML when format is "xml" in any case
    // and as comma-separated text otherwise: UTF-8 with a byte-order mark.
    QByteArray exportBytes(const QString &format) const;
    // Writes exportBytes() to the file. False when it could not be written.
    bool exportData(const QString &fileName, const QString &format) const;

public Q_SLOTS:
    void handleLanguageChanged() override;
    // Rewrites the file from the rows held; a failure is logged and leaves
    // the previous file in place.
    void onSaveRequest();
    void onFormatsChanged();

Q_SIGNALS:
    void saveRequest();

protected:
    // The moment of a new event; the only clock the model reads.
    virtual QDateTime currentDateTimeUtc() const;

private:
    void setHeaderTexts();
    bool save();
    QDateTime instantOfRow(int row) const;
    QString displayText(int row, int column) const;
    QString xmlExport() const;
    QString csvExport() const;
    static bool writeFile(const QString &fileName, const QByteArray &bytes);

    const IFormatsSettings &m_formats; // not owned
    QString m_fileName;
    QHash<int, QString> m_eventTypes;
};

} // namespace Pelmora
