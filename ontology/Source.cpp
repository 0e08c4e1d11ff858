#include "ontology/Source.h"

namespace Qel::Ontology {

Source::~Source() = default;

} // namespace Qel::Ontology
