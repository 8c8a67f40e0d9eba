#pragma once

#include "model/visitor/ProjectVisitable.h"

#include <QString>

class GenerationStream;
class OpenSite;

// One page of the open site as the data model sees it: its id, the flags that
// decide whether it is published or indexed, its published file names, and the
// site that holds it. The project's page (SitePage) implements it.
class SitePage : public ProjectVisitable
{
public:
    virtual QString id() const = 0;
    // The site that keeps the page; null for a page outside any site.
    virtual OpenSite *site() const = 0;
    virtual bool isTemplate() const = 0;
    virtual bool isMultilanguage() const = 0;
    virtual bool isPasswordProtected() const = 0;
    virtual bool isUnderConstruction(const GenerationStream *stream = nullptr) const = 0;
    virtual QString publishedHtmlFileName(const QString &language) const = 0;
    virtual QString publishedFlashFileName(const QString &language) const = 0;
};
