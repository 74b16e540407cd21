#pragma once

#include "document/DocumentSettings.h"
#include "document/DrawingRecord.h"
#include "document/TavelData.h"
#include "document/Variable.h"

namespace mivaro {

// Everything that makes up one drawing and is saved in a document or template file.
// A default-constructed Document holds the initial values of a starting process.
struct Document {
    DocumentSettings settings;
    DrawingRecord record;
    VariableList variables;
    TavelData tavel;

    bool operator==(const Document&) const = default;
};

// Sets the fields the built-in defaults cover (used when no normal template can be read);
// the record, the variables and the Tavel data are left alone.
void ApplyBuiltInDefaults(DocumentSettings& settings);

// A fresh document with the built-in defaults and nothing drawn.
Document DefaultDocument();

} // namespace mivaro
