// The publisher's box as the program runs it, shown modally over the
// window, save that a preview built does not open the browser: what tests
// and benchmarks that press "Test website" in the real window install as
// the program's publishing service.
#pragma once

#include "app/services/ShellPublishing.h"
#include "generation/build/PublicationRequest.h"
#include "publishing/publisher/PublisherThread.h"
#include "publishing/publisher/UIPublisher.h"

class PreviewPublishing final : public ShellPublishing
{
public:
    int runs = 0;
    bool built = false;

    void publish(QWidget *parent, PublicationRequestData &data, const std::function<void()> &) override
    {
        PublicationRequest request;
        data.fill(request);
        UIPublisher dialog(parent, &request);
        dialog.exec();
        const Publisher::Status status = dialog.publisherThread()->status();
        built = status == Publisher::NoStatus || status == Publisher::Success || status == Publisher::NothingToUpdate;
        // Where the build was made, for a caller that looks at the files.
        data.extra = request.remoteRoot;
        ++runs;
    }
    void manageWebSpace(QWidget *, const PublicationProfile &, const WebSiteEntry &, const QString &) override {}
    void redirectToSite(const WebSiteEntry &, const PublicationProfile &, QWidget *) override {}
};
