// A site for the fuzz targets that read a site's files, made by the program
// as a user's site is made. Linked into the targets that use the program's
// libraries (FuzzSite.cpp).
#pragma once

class QString;

namespace FuzzSupport {

// A site folder the program made and saved (a project, a picture in its
// files folder, its virtual folders and file registry), made once a run.
QString madeSite();

} // namespace FuzzSupport
