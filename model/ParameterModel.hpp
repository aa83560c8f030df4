// An empty record type of the model namespace, kept for the classes that name it.
#pragma once

namespace Molecule::Model {

class ParameterModel {};

}  // namespace Molecule::Model
