// The folders of this build, for tests that read the program's reference files: `rest` is
// appended as it is ("/versie.dbf").
#pragma once
#include <QString>

namespace testpaths {
QString source(const char* rest = "");   // the checkout
QString binary(const char* rest = "");   // the build folder
} // namespace testpaths
