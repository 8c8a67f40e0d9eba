<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TmsrlModulePhotoAlbum</name>
    <message>
        <source>Component Name</source>
        <translation>Photo album</translation>
    </message>
    <message>
        <source>PhotoAlbum properties</source>
        <translation>Photo album properties</translation>
    </message>
    <message>
        <source>You can create your album by cliking on Add button</source>
        <translation>You can create your album by clicking on the Add button</translation>
    </message>
</context>
<context>
    <name>inspect_photoalbum_generalClass</name>
    <message>
        <source>inspect_photoalbum_generalClass</source>
        <translation>Photo album</translation>
    </message>
    <message>
        <source>Album wizard</source>
        <translation>Album wizard</translation>
    </message>
    <message>
        <source>Image format</source>
        <translation>Image format</translation>
    </message>
</context>
<context>
    <name>InspectorPhotoAlbum_general</name>
    <message>
        <source>Original size</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>Add photo(s)</source>
        <translation>Add photo(s)</translation>
    </message>
    <message>
        <source>Remove photo(s)</source>
        <translation>Remove photo(s)</translation>
    </message>
    <message>
        <source>Photo properties</source>
        <translation>Photo properties</translation>
    </message>
    <message>
        <source>Move photo(s) up</source>
        <translation>Move photo(s) up</translation>
    </message>
    <message>
        <source>Move photo(s) down</source>
        <translation>Move photo(s) down</translation>
    </message>
    <message>
        <source>Customize Palette</source>
        <translation>Customize palette</translation>
    </message>
    <message>
        <source>Default colors</source>
        <translation>Default colours</translation>
    </message>
    <message>
        <source>Site theme</source>
        <translation>Site theme</translation>
    </message>
</context>
<context>
    <name>inspect_photoalbum_settings1Class</name>
    <message>
        <source>inspect_photoalbum_settings1Class</source>
        <translation>Photo album settings</translation>
    </message>
    <message>
        <source>Couleur(s)</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Has fullpage mode</source>
        <translation>Full page mode available</translation>
    </message>
    <message>
        <source>Fullpage mode</source>
        <translation>Full page mode</translation>
    </message>
    <message>
        <source>Enable diaporama</source>
        <translation>Slide show</translation>
    </message>
    <message>
        <source>Random diaporama</source>
        <translation>Random order</translation>
    </message>
    <message>
        <source>Edit Xml variables</source>
        <translation>Edit XML variables</translation>
    </message>
    <message>
        <source>Image navigator</source>
        <translation>Image navigator</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Thumbnail border</source>
        <translation>Thumbnail border</translation>
    </message>
    <message>
        <source>Has shadow</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>Comment zone</source>
        <translation>Comment area</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Main image zone</source>
        <translation>Main image area</translation>
    </message>
    <message>
        <source>Size Border</source>
        <translation>Border size</translation>
    </message>
    <message>
        <source>Navigation bar</source>
        <translation>Navigation bar</translation>
    </message>
    <message>
        <source>Button normal / over</source>
        <translation>Button, normal and mouse over</translation>
    </message>
    <message>
        <source>Gradient Background</source>
        <translation>Gradient background</translation>
    </message>
    <message>
        <source>Shadow under buttons</source>
        <translation>Shadow under the buttons</translation>
    </message>
    <message>
        <source>Delay between images</source>
        <translation>Delay between images</translation>
    </message>
    <message>
        <source>Launch at startup</source>
        <translation>Start automatically</translation>
    </message>
    <message>
        <source>Thumbnails direction</source>
        <translation>Thumbnail direction</translation>
    </message>
    <message>
        <source>Thumbnail size in percent</source>
        <translation>Thumbnail size in percent</translation>
    </message>
    <message>
        <source>Navbar position</source>
        <translation>Navigation bar position</translation>
    </message>
    <message>
        <source>Thumbnail spacing</source>
        <translation>Thumbnail spacing</translation>
    </message>
    <message>
        <source>Thumbnails size</source>
        <translation>Thumbnail size</translation>
    </message>
    <message>
        <source>Normal mode</source>
        <translation>Normal mode</translation>
    </message>
    <message>
        <source>Full page mode</source>
        <translation>Full page mode</translation>
    </message>
    <message>
        <source>Display image number</source>
        <translation>Show the image number</translation>
    </message>
    <message>
        <source>Display image filename</source>
        <translation>Show the image's file name</translation>
    </message>
    <message>
        <source>Display comment</source>
        <translation>Show the comment</translation>
    </message>
    <message>
        <source>Display comment in tooltip if tooltip is not defined</source>
        <translation>Show the comment as the tooltip when there is no tooltip</translation>
    </message>
    <message>
        <source>Display tooltip</source>
        <translation>Show the tooltip</translation>
    </message>
    <message>
        <source>Display comment zone</source>
        <translation>Show the comment area</translation>
    </message>
    <message>
        <source>Enable comment closing</source>
        <translation>Let visitors close the comment</translation>
    </message>
    <message>
        <source>Active text vectorization</source>
        <translation>Draw the text as vectors</translation>
    </message>
    <message>
        <source>Image compression</source>
        <translation>Image compression</translation>
    </message>
    <message>
        <source>Advanced layout</source>
        <translation>Advanced layout</translation>
    </message>
    <message>
        <source>Full page background</source>
        <translation>Full page background</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>You can generate third party gallery plugins</source>
        <translation>You can also publish the album through a third-party gallery plug-in</translation>
    </message>
    <message>
        <source>Plugin file</source>
        <translation>Gallery plug-in file</translation>
    </message>
    <message>
        <source>Plugin display</source>
        <translation>Gallery plug-in display</translation>
    </message>
    <message>
        <source>Display plugin when album is maximized</source>
        <translation>Show the gallery plug-in when the album is maximized</translation>
    </message>
    <message>
        <source>Edit object variables</source>
        <translation>Edit the component's variables</translation>
    </message>
</context>
<context>
    <name>InspectorPhotoAlbum_settings1</name>
    <message>
        <source>Colors / Design</source>
        <translation>Colours and design</translation>
    </message>
    <message>
        <source>Diaporama</source>
        <translation>Slideshow</translation>
    </message>
    <message>
        <source>Selector</source>
        <translation>Selector</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Plugins</source>
        <translation>Plug-ins</translation>
    </message>
    <message>
        <source>No plugin</source>
        <translation>No plug-in</translation>
    </message>
    <message>
        <source>You can put PRO version of this plugin below</source>
        <translation>You can put the PRO version of this plug-in below</translation>
    </message>
    <message>
        <source>Buy PRO version</source>
        <translation>Buy the PRO version (%1)</translation>
    </message>
    <message>
        <source>Optional object variables</source>
        <translation>Optional object variables</translation>
    </message>
    <message>
        <source>Optional xml variables</source>
        <translation>Optional XML variables</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Default compression (recommended)</source>
        <translation>Default compression (recommended)</translation>
    </message>
    <message>
        <source>Better quality</source>
        <translation>Better quality</translation>
    </message>
    <message>
        <source>Lowest quality</source>
        <translation>Lowest quality</translation>
    </message>
    <message>
        <source>Mosaic image</source>
        <translation>Tile the image</translation>
    </message>
    <message>
        <source>Stretch image</source>
        <translation>Stretch the image</translation>
    </message>
    <message>
        <source>Optional XML variables</source>
        <translation>Optional XML variables</translation>
    </message>
    <message>
        <source>Gallery</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>The gallery's file &quot;%1&quot; could not be copied into the site.&lt;br&gt;Make room on the disk that holds your sites (or make it writable again), then choose the gallery again.</source>
        <translation>The gallery's file &quot;%1&quot; could not be copied into the site.&lt;br&gt;Make room on the disk that holds your sites (or make it writable again), then choose the gallery again.</translation>
    </message>
    <message>
        <source>The list of the site's files could not be saved: %1.&lt;br&gt;Make room on the disk that holds your sites (or make it writable again), then choose the gallery again.</source>
        <translation>The list of the site's files could not be saved: %1.&lt;br&gt;Make room on the disk that holds your sites (or make it writable again), then choose the gallery again.</translation>
    </message>
</context>
<context>
    <name>PhotoAlbumLayoutChooserClass</name>
    <message>
        <source>PhotoAlbumLayoutChooser title</source>
        <translation>Photo album assistant</translation>
    </message>
    <message>
        <source>Photo album assistant description</source>
        <translation>Choose how the album looks on the page and when a visitor opens it full page: tick a group, pick a layout and confirm. The slideshow button turns the album into a slideshow in one step.</translation>
    </message>
    <message>
        <source>Set Slideshow mode</source>
        <translation>Set slideshow mode</translation>
    </message>
    <message>
        <source>Customize Main layout</source>
        <translation>Customize main layout</translation>
    </message>
    <message>
        <source>Customize Full page layout</source>
        <translation>Customize full page layout</translation>
    </message>
</context>
<context>
    <name>AdvancedLayoutPropertiesDlgClass</name>
    <message>
        <source>AdvancedLayoutPropertiesDlg</source>
        <translation>Advanced layout</translation>
    </message>
    <message>
        <source>You can modify current layout by dragging element of the photo album</source>
        <translation>You can change the layout by dragging the zones of the photo album</translation>
    </message>
    <message>
        <source>Enabled magnetic grid</source>
        <translation>Magnetic grid</translation>
    </message>
    <message>
        <source>Comment is included in image zone</source>
        <translation>Comment is included in the image zone</translation>
    </message>
</context>
<context>
    <name>PhotoAlbumThumbnailPropertiesDlgClass</name>
    <message>
        <source>PhotoAlbumThumbnailPropertiesDlg</source>
        <translation>Photo properties</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Customize tooltip</source>
        <translation>Customize tooltip</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Edit link</source>
        <translation>Edit link</translation>
    </message>
</context>
<context>
    <name>PhotoAlbumThumbnailPropertiesDlg</name>
    <message>
        <source>Choose a new format</source>
        <translation>Choose a new format</translation>
    </message>
    <message>
        <source>Rotate clockwise</source>
        <translation>Rotate clockwise</translation>
    </message>
    <message>
        <source>Rotate anticlockwise</source>
        <translation>Rotate anticlockwise</translation>
    </message>
</context>
</TS>
