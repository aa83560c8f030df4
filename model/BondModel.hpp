// An empty record type of the model namespace (nothing is kept per bond beyond the index pairs).
#pragma once

namespace Molecule::Model {

class BondModel {};

}  // namespace Molecule::Model
