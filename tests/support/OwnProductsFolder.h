#pragma once

#include <QString>

// An installation-data root of a test's own, for the product files it places
// (hosting catalogue, counter definitions): every entry of the current root
// but its products folder is linked, so generated sites still find their
// runtime files, and the products folder is the test's, empty. Made the
// root by the caller; nothing of the installation is written.
namespace OwnProductsFolder {

// Makes the root below folder and returns it (ending with "/"); empty when
// it could not be made.
QString create(const QString &folder);

} // namespace OwnProductsFolder
