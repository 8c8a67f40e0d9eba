#pragma once

// The record every writer hands to the build with an image it queues: the
// second flag marks a roll-over image or a full-page album background. The
// flags travel with the image job and change nothing in the image written;
// the job number is the page's image counter when the job was queued.
struct ImageBuildOptions
{
    bool first = false;
    bool second = false;
    bool third = true;
    int index = -1;
};
