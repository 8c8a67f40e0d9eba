// Which visits look at hyperlinks. A text holds its links inside its markup,
// which only a reading of the whole text finds: a visit that does nothing
// with a link (the image passes of every save, the collectors) spares that
// reading, which for a long text costs as much as the rest of the visit.
#pragma once

// True for the kinds of ProjectVisitor whose visitHyperLink can see, record
// or change a link.
bool visitorSeesHyperLinks(int kind);
