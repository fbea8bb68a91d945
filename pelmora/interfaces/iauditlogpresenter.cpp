/*
 * Writes audit events under the current user role into a log model, which also supplies the table
 * and the export bytes. init() registers the event texts and has to run before logEvent(), which
 * drops a type whose text is empty. login() sets the role that later entries carry, and logout()
 * leaves it in place.
 */
#include "iauditlogpresenter.h"

#include "auditlogmodel.h"
#include "exportpath.h"
#include "ishellpresenter.h"
#include "presenterregistration.h"

namespace Pelmora {

namespace {
enum AuditEvent { LoggedIn = 0, LoggedOut = 1 };
}

// The path is joined without a separator, so it has to bring its own: "data/" gives
// "data/AuditLog", but "data" gives "dataAuditLog". m_fileBase is declared before m_log and is
// therefore ready when the model is built.
IAuditLogPresenter::IAuditLogPresenter(const IFormatsSettings &formatsSettings, const QString &path)
    : m_formatsSettings(formatsSettings)
    , m_fileBase(path + QLatin1String("AuditLog"))
    , m_log(new AuditLogModel(formatsSettings, m_fileBase, this))
{
    registerPresenterType<IAuditLogPresenter>("IAuditLogPresenter");
}

IAuditLogPresenter::~IAuditLogPresenter() = default;

void IAuditLogPresenter::init()
{
    setSectionSizes({20, 210, 130, -1});
    addSupportedEventType(LoggedIn, QStringLiteral("Logged In"));
    addSupportedEventType(LoggedOut, QStringLiteral("Logged Out"));
    addSupportedEventType(2, QStringLiteral("Initiating Firmware Update"));
    addSupportedEventType(3, QStringLiteral("Firmware Update Complete"));
    addSupportedEventType(4, QStringLiteral("Firmware Update Failed"));
    handleLanguageChanged();
}

void IAuditLogPresenter::handleLanguageChanged()
{
    m_log->handleLanguageChanged();
}

QString IAuditLogPresenter::userName() const
{
    return IShellPresenter::name(static_cast<IShellPresenter::UserRole>(m_userRole));
}

void IAuditLogPresenter::login(int user)
{
    // Set before the insert, because userName() derives the name from it.
    m_userRole = user;
    m_log->insert(userName(), LoggedIn, QString());
}

void IAuditLogPresenter::logout()
{
    m_log->insert(userName(), LoggedOut, QString());
}

QelModels::AbstractTableModel *IAuditLogPresenter::log() const
{
    return m_log;
}

void IAuditLogPresenter::setSectionSizes(const QList<int> &sizes)
{
    if (sizes == m_sectionSizes)
        return;
    m_sectionSizes = sizes;
    Q_EMIT sectionSizesChanged();
}

void IAuditLogPresenter::logEvent(int type, const QString &text)
{
    if (m_log->getEventTypeString(type, false).isEmpty())
        return;
    m_log->insert(userName(), type, text);
}

QStringList IAuditLogPresenter::exportFormats() const
{
    static const QStringList formats = {QStringLiteral("XML"), QStringLiteral("CSV")};
    return formats;
}

void IAuditLogPresenter::addSupportedEventType(int type, const QString &text)
{
    m_log->addEventTypeString(type, text);
}

void IAuditLogPresenter::clear()
{
    m_log->clearLog();
}

bool IAuditLogPresenter::exportFile(const QString &fileName, const QString &destination, const QString &format)
{
    const QString path = exportTarget(fileName, destination, format, ExportSuffix::LowerCaseFormat);
    // An empty path means the target was refused; the log is then not converted and nothing is
    // written.
    return !path.isEmpty() && saveExportFile(path, m_log->exportBytes(format));
}

} // namespace Pelmora
