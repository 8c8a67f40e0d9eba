<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>WebProject</name>
    <message>
        <source>page_referenced_in_site</source>
        <translation>This page cannot be deleted: other pages of the site use it.</translation>
    </message>
    <message>
        <source>msg_site_not_saved_close_anyway %1</source>
        <translation>The site could not be saved (%1). Close it anyway? Its changes since the last save will be lost.</translation>
    </message>
</context>
<context>
    <name>AsyncImageInsertion</name>
    <message>
        <source>Abort by user, %1 image loaded !</source>
        <translation>Stopped by the user: %1 images loaded</translation>
    </message>
    <message>
        <source>choose format of image</source>
        <translation>Choose the format of the image</translation>
    </message>
</context>
</TS>
