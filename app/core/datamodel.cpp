#include "datamodel.h"

namespace Model {

DataModel::DataModel(Pelmora::PresentationManager *presentationManager, QObject *parent)
    : QObject(parent)
    , m_presentationManager(presentationManager)
{
}

DataModel::~DataModel() = default;

} // namespace Model
