<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ResourcesManagerDialog</name>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Create new folder</source>
        <translation>Create new folder</translation>
    </message>
    <message>
        <source>title</source>
        <translation>Resource library</translation>
    </message>
</context>
<context>
    <name>ResourcesManagerDialogClass</name>
    <message>
        <source>ResourcesManagerDialog</source>
        <translation>Resource library</translation>
    </message>
    <message>
        <source>tab:Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>tab:files</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Organize your Internet site's resources by adding or removing pictures.</source>
        <translation>Organize the site's pictures by adding or removing them.</translation>
    </message>
    <message>
        <source>The pictures will be automatically imported in your project.</source>
        <translation>Added pictures are copied into the site.</translation>
    </message>
    <message>
        <source>Add images</source>
        <translation>Add images</translation>
    </message>
    <message>
        <source>Clean obsolete images</source>
        <translation>Remove unused images</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Organize your Internet site's resources by adding or removing files.</source>
        <translation>Organize the site's files by adding or removing them.</translation>
    </message>
    <message>
        <source>The files will be automatically imported in your project.</source>
        <translation>Added files are copied into the site.</translation>
    </message>
    <message>
        <source>Add files</source>
        <translation>Add files</translation>
    </message>
    <message>
        <source>Clean obsolete files</source>
        <translation>Remove unused files</translation>
    </message>
</context>
<context>
    <name>ResourcesPagesTreeView</name>
    <message>
        <source>menu show element information</source>
        <translation>Show information</translation>
    </message>
    <message>
        <source>warning_can_remove_folder_one_element_at_time</source>
        <translation>Only one element can be removed at a time.</translation>
    </message>
    <message>
        <source>warning_cant_remove_folder_because_contains_sub_elements</source>
        <translation>This folder cannot be removed: it still holds other elements. Move or delete them first.</translation>
    </message>
    <message>
        <source>Add new page</source>
        <translation>Add a new page</translation>
    </message>
    <message>
        <source>Add new template</source>
        <translation>Add a new master page</translation>
    </message>
    <message>
        <source>Delete the sub elements first.</source>
        <translation>Remove the elements it holds first.</translation>
    </message>
    <message>
        <source>Page Name</source>
        <translation>Page name</translation>
    </message>
    <message>
        <source>Set as website home page</source>
        <translation>Make it the home page of the web site</translation>
    </message>
    <message>
        <source>Template Name</source>
        <translation>Master page name</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Select one element only.</source>
        <translation>Select one element only.</translation>
    </message>
    <message>
        <source>Source file:%1</source>
        <translation>Source file:%1</translation>
    </message>
    <message>
        <source>Html file:%1</source>
        <translation>Html file:%1</translation>
    </message>
</context>
<context>
    <name>ReferenceViewerControl</name>
    <message>
        <source>This master is used in your site are you sure you want remove all references to this master ?</source>
        <translation>This master page is used in your site. Are you sure you want to remove all references to it?</translation>
    </message>
    <message>
        <source>This page is used in your site are you sure you want remove all references to this page ?</source>
        <translation>This page is used in your site. Are you sure you want to remove all references to it?</translation>
    </message>
</context>
<context>
    <name>ResourcesFilesTreeView</name>
    <message>
        <source>can't refresh more than 1 file!</source>
        <translation>Only one file can be refreshed at a time.</translation>
    </message>
    <message>
        <source>you have to select 1 file to refresh!</source>
        <translation>Select the file to refresh.</translation>
    </message>
    <message>
        <source>Refresh current file</source>
        <translation>Refresh current file</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Choose file to refresh</source>
        <translation>Choose file to refresh</translation>
    </message>
    <message>
        <source>The file could not be copied.</source>
        <translation>The file could not be copied. Check that the site's folder can be written to and that its disk has room, then copy it again.</translation>
    </message>
</context>
<context>
    <name>VirtualTreeView</name>
    <message>
        <source>The list of the site's files could not be saved: %1.&lt;br&gt;Make room on the disk that holds your sites (or make it writable again), then add the file again.</source>
        <translation>The list of the site's files could not be saved: %1.&lt;br&gt;Make room on the disk that holds your sites (or make it writable again), then add the file again.</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Create new folder</source>
        <translation>Create new folder</translation>
    </message>
    <message>
        <source>%1 element no removed because used in site</source>
        <translation>%1 element not removed: the site uses it. Take it out of the pages that use it, then delete it again.</translation>
    </message>
    <message>
        <source>%1 elements no removed because used in site</source>
        <translation>%1 elements not removed: the site uses them. Take them out of the pages that use them, then delete them again.</translation>
    </message>
    <message>
        <source>%1 obsolete elements was removed</source>
        <translation>%1 obsolete elements were removed</translation>
    </message>
    <message>
        <source>%1/%2 element was removed</source>
        <translation>%1 of %2 elements removed</translation>
    </message>
    <message>
        <source>%1/%2 elements was removed</source>
        <translation>%1 of %2 elements removed</translation>
    </message>
    <message>
        <source>This element is used in your site
Delele this used element ?</source>
        <translation>This element is used in your site.
Delete it anyway?</translation>
    </message>
    <message>
        <source>confirm delete this element(s)?:</source>
        <translation>Delete these elements?</translation>
    </message>
    <message>
        <source>found %1 obsolete elements, confirm delete this ?</source>
        <translation>%1 obsolete elements found. Delete them?</translation>
    </message>
    <message>
        <source>no obsolete elements</source>
        <translation>No obsolete elements</translation>
    </message>
    <message>
        <source>page have to be saved to perform this operation</source>
        <translation>The page must be saved first.</translation>
    </message>
    <message>
        <source>Any files (*)</source>
        <translation>Any files (*)</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Original file</source>
        <translation>Original file</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>Choose images to open</source>
        <translation>Choose images to open</translation>
    </message>
    <message>
        <source>Choose files to open</source>
        <translation>Choose files to open</translation>
    </message>
    <message>
        <source>File copy</source>
        <translation>File copy</translation>
    </message>
    <message>
        <source>Load file (%1/%2) (%4%)&lt;br&gt;'%3'</source>
        <translation>Load file (%1/%2) (%4%)&lt;br&gt;'%3'</translation>
    </message>
    <message>
        <source>These files could not be copied:</source>
        <translation>These files could not be copied (check that they can be read, and that the disk has room, then copy them again):</translation>
    </message>
    <message>
        <source>Warning this element is used in %1 page(s)&lt;br&gt;%2&lt;br&gt;</source>
        <translation>Warning this element is used in %1 page(s)&lt;br&gt;%2&lt;br&gt;</translation>
    </message>
    <message>
        <source>%1 image(s)</source>
        <translation>%1 image(s)</translation>
    </message>
    <message>
        <source>%1 file(s)</source>
        <translation>%1 file(s)</translation>
    </message>
    <message>
        <source>%1 folder(s)</source>
        <translation>%1 folder(s)</translation>
    </message>
    <message>
        <source>This element will be permanently deleted from the resource library.</source>
        <translation>This element will be permanently deleted from the resource library.</translation>
    </message>
    <message>
        <source>%1 element(s) could not be deleted from the disk</source>
        <translation>%1 element(s) could not be deleted from the disk. Check that the site's folder can be written to, then delete them again.</translation>
    </message>
    <message>
        <source>If you click on &quot;yes&quot;, the elements will be permanently deleted.</source>
        <translation>If you click on &quot;yes&quot;, the elements will be permanently deleted.</translation>
    </message>
    <message>
        <source>Close this window and click on &quot;Save&quot;.</source>
        <translation>Close this window and click on &quot;Save&quot;.</translation>
    </message>
</context>
</TS>
