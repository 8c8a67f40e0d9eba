<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>WebProject</name>
    <message>
        <source>Make room on the disk that holds your sites (or make it writable again), or choose a data folder on another disk in the preferences.</source>
        <translation>Make room on the disk that holds your sites (or make it writable again), or choose a data folder on another disk in the preferences.</translation>
    </message>
    <message>
        <source>The new page could not be written, so it was not made: %1.&lt;br&gt;%2 Then create it again.</source>
        <translation>The new page could not be written, so it was not made: %1.&lt;br&gt;%2 Then create it again.</translation>
    </message>
    <message>
        <source>The copy of the page &quot;%1&quot; could not be written, so it was not made: %2.&lt;br&gt;%3 Then duplicate the page again.</source>
        <translation>The copy of the page &quot;%1&quot; could not be written, so it was not made: %2.&lt;br&gt;%3 Then duplicate the page again.</translation>
    </message>
    <message>
        <source>These pages could not be written and keep their previous content:&lt;br&gt;%1&lt;br&gt;Make room on the disk that holds your sites (or make it writable again), or choose a data folder on another disk in the preferences; then save again.</source>
        <translation>These pages could not be written and keep their previous content:&lt;br&gt;%1&lt;br&gt;Make room on the disk that holds your sites (or make it writable again), or choose a data folder on another disk in the preferences; then save again.</translation>
    </message>
    <message>
        <source>The page &quot;%1&quot; could not be deleted: %2.&lt;br&gt;Make the disk that holds your sites writable again, then delete the page again.</source>
        <translation>The page &quot;%1&quot; could not be deleted: %2.&lt;br&gt;Make the disk that holds your sites writable again, then delete the page again.</translation>
    </message>
    <message>
        <source>The site could not be saved: %1.&lt;br&gt;%2 Then save again.</source>
        <translation>The site could not be saved: %1.&lt;br&gt;%2 Then save again.</translation>
    </message>
    <message>
        <source>The page &quot;%1&quot; could not be saved: %2.&lt;br&gt;Your changes are still in the window. %3 Then save again.</source>
        <translation>The page &quot;%1&quot; could not be saved: %2.&lt;br&gt;Your changes are still in the window. %3 Then save again.</translation>
    </message>
    <message>
        <source>The list of the site&apos;s files could not be written.</source>
        <translation>The list of the site&apos;s files could not be written. Make room on the disk that holds your sites (or make it writable again), then save again.</translation>
    </message>
    <message>
        <source>page_referenced_in_site</source>
        <translation>This page cannot be deleted: other pages of the site use it. Remove what uses it from those pages (a link, or the page as their template) first, then delete it again.</translation>
    </message>
    <message>
        <source>msg_site_not_saved_close_anyway %1</source>
        <translation>The site could not be saved (%1). Close it anyway? Its changes since the last save will be lost.</translation>
    </message>
    <message>
        <source>Invalid page name %1</source>
        <translation>The page name %1 is not valid. Choose another name.</translation>
    </message>
    <message>
        <source>The page %1 cannot be read: it is left out of the site and its file is kept as it is.&lt;br&gt;%2</source>
        <translation>The page “%1” could not be read: it is left out of the site, and its file (%2) is kept as it is.&lt;br&gt;To get the page back, restore the site from a backup.</translation>
    </message>
    <message>
        <source>Error opening page %1&lt;br&gt;%2</source>
        <translation>The page “%1” could not be opened: its file (%2) could not be read.&lt;br&gt;If it stays unreadable, restore the site from a backup.</translation>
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
<context>
    <name>HyperLink</name>
    <message>
        <source>No link defined</source>
        <translation>No link defined</translation>
    </message>
</context>
<context>
    <name>ProjectGeneration</name>
    <message>
        <source>%1: the address &quot;%2&quot; is left out of the page: only web (http, https), mail and the site's own addresses are written</source>
        <translation>%1: the address &quot;%2&quot; is left out of the page: only web (http, https), mail and the site's own addresses are written</translation>
    </message>
    <message>
        <source>generation_resource %1</source>
        <translation>Writing %1</translation>
    </message>
    <message>
        <source>Page %1: a component of an unknown kind (%2) is left out</source>
        <translation>Page %1: a component of an unknown kind (%2) is left out. Open the site in the version of Pavoline that made it, or remove the component.</translation>
    </message>
    <message>
        <source>Error: the file %1 is missing, %2 was not written.</source>
        <translation>The file %1 is missing, so %2 was not written. Install Pavoline again to bring the file back, then publish again.</translation>
    </message>
    <message>
        <source>%1 could not be written. Check that the output folder can be written and that the disk has room, then publish again.</source>
        <translation>%1 could not be written. Check that the output folder can be written and that the disk has room, then publish again.</translation>
    </message>
    <message>
        <source>%1 updated</source>
        <translation>%1 updated</translation>
    </message>
</context>
</TS>
