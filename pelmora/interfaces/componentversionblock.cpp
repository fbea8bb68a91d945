/*
 * Writes a table of component versions from a Qt item model as comma-separated text, passing each
 * header and cell through csvField. The overload that takes a manager only finds the model and
 * hands it to the other.
 */
#include "componentversionblock.h"

#include "csvfield.h"
#include "iaboutpresenter.h"
#include "presentationmanager.h"

#include <QAbstractItemModel>
#include <QTextStream>

namespace Pelmora {

void writeComponentVersionBlock(QTextStream &stream, const QAbstractItemModel *versions)
{
    if (!versions)
        return;
    const int columns = versions->columnCount();
    for (int column = 0; column < columns; ++column)
        stream << csvField(versions->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) << ',';
    stream << '\n';
    const int rows = versions->rowCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            stream << csvField(versions->index(row, column).data(Qt::DisplayRole).toString()) << ',';
        stream << '\n';
    }
}

void writeComponentVersionBlock(QTextStream &stream, PresentationManager &manager)
{
    IAboutPresenter *about = manager.aboutPresenter();
    // Without a presenter the null model meets the other overload's early return, so not even a
    // header line is written.
    writeComponentVersionBlock(stream, about ? about->componentVersions() : nullptr);
}

} // namespace Pelmora
