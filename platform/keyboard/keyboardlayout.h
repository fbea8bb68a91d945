#pragma once

#include "maliitkeyboard_export.h"

#include <QAbstractListModel>
#include <QRectF>
#include <QStringList>
#include <QVector>

namespace MaliitKeyboard {

struct Key
{
    QString text;
    QString action = QStringLiteral("insert");
    qreal width = 1.0; // in key units of its row
    QStringList extended;
    QString font;
    QRectF rect; // pixels, set by the layout pass
    int row = 0;
};

// The keys of one keyboard layout, laid out into a given area; what the
// keyboard QML shows through a Repeater. Read from a layout XML file:
//   <keyboard language="English (US)">
//     <row><key text="q" extended="1"/> <key action="backspace" width="1.5"/></row>
//   </keyboard>
class MALIITKEYBOARD_EXPORT KeyboardLayout : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString keyboardId READ keyboardId NOTIFY keyboardIdChanged)
    Q_PROPERTY(qreal width READ width NOTIFY sizeChanged)
    Q_PROPERTY(qreal height READ height NOTIFY sizeChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool shifted READ isShifted WRITE setShifted NOTIFY shiftedChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Roles {
        TextRole = Qt::UserRole + 1,
        ActionRole,
        KeyXRole,
        KeyYRole,
        KeyWidthRole,
        KeyHeightRole,
        FontRole,
        ExtendedRole,
        RowRole
    };
    Q_ENUM(Roles)

    explicit KeyboardLayout(QObject *parent = nullptr);
    ~KeyboardLayout() override;

    // Parses a layout file; on any error returns false with a message naming
    // the file and leaves the layout as it was.
    static bool readFile(const QString &path, QVector<Key> *keys, int *rows, QString *language,
                         QString *errorMessage);

    // A plain key that types what the layout's decimal-separator key types
    // under decimalPoint is left out, so that no character has two keys.
    static void dropDuplicateDecimalPoint(QVector<Key> *keys, const QString &decimalPoint);

    // Reads a layout file for the current locale.
    bool load(const QString &path, const QString &keyboardId);
    void setKeys(const QVector<Key> &keys, int rows, const QString &keyboardId);
    void clear();

    void setSize(qreal width, qreal height);
    qreal width() const { return m_width; }
    qreal height() const { return m_height; }

    QString keyboardId() const { return m_keyboardId; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isShifted() const { return m_shifted; }
    void setShifted(bool shifted);

    const Key *key(int index) const;
    QString keyText(int index) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE QVariantMap get(int index) const;

Q_SIGNALS:
    void keyboardIdChanged();
    void sizeChanged();
    void visibleChanged();
    void shiftedChanged();
    void countChanged();

private:
    void relayout();

    QVector<Key> m_keys;
    int m_rows = 0;
    QString m_keyboardId;
    qreal m_width = 0;
    qreal m_height = 0;
    bool m_visible = true;
    bool m_shifted = false;
};

} // namespace MaliitKeyboard
