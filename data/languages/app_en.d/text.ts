<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TmsrlModuleText</name>
    <message>
        <source>Text properties</source>
        <translation>Text properties</translation>
    </message>
    <message>
        <source>Double Click here to edit text</source>
        <translation>Double-click here to edit the text</translation>
    </message>
</context>
<context>
    <name>RichTextWidget</name>
    <message>
        <source>tooltip:Create new link</source>
        <translation>Create a link on the selected text</translation>
    </message>
    <message>
        <source>tooltip:Modify a link</source>
        <translation>Change the link under the cursor</translation>
    </message>
    <message>
        <source>tooltip:Remove selected link</source>
        <translation>Remove the link under the cursor</translation>
    </message>
    <message>
        <source>Create hyperlink</source>
        <translation>Create hyperlink</translation>
    </message>
    <message>
        <source>Modify hyperlink</source>
        <translation>Modify hyperlink</translation>
    </message>
    <message>
        <source>Remove hyperlink</source>
        <translation>Remove hyperlink</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Bold</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Italic</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Underline</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Left</translation>
    </message>
    <message>
        <source>C&amp;enter</source>
        <translation>C&amp;enter</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Right</translation>
    </message>
    <message>
        <source>&amp;Justify</source>
        <translation>&amp;Justify</translation>
    </message>
</context>
<context>
    <name>richtext_widgetClass</name>
    <message>
        <source>Alignment &amp; color</source>
        <translation>Alignment &amp; colour</translation>
    </message>
    <message>
        <source>Police &amp; layout</source>
        <translation>Font &amp; size</translation>
    </message>
    <message>
        <source>Hyperlink</source>
        <translation>Hyperlink</translation>
    </message>
</context>
<context>
    <name>inspect_richtextClass</name>
    <message>
        <source>inspect_richtextClass</source>
        <translation>Text formatting</translation>
    </message>
</context>
<context>
    <name>inspect_text_generalClass</name>
    <message>
        <source>inspect_text_generalClass</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Links apparence</source>
        <translation>Links appearance</translation>
    </message>
    <message>
        <source>Link style over</source>
        <translation>Link under the mouse</translation>
    </message>
    <message>
        <source>Link style</source>
        <translation>Link style</translation>
    </message>
    <message>
        <source>Underlined</source>
        <translation>Underlined</translation>
    </message>
    <message>
        <source>Inner margin</source>
        <translation>Inner margin</translation>
    </message>
    <message>
        <source>Scrollbar</source>
        <translation>Scrollbar</translation>
    </message>
    <message>
        <source>Hide automatically</source>
        <translation>Hide automatically</translation>
    </message>
    <message>
        <source>Text scrolling</source>
        <translation>Text scrolling</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Optimize text layout</source>
        <translation>Optimize the text layout</translation>
    </message>
    <message>
        <source>(text won't be selectable)</source>
        <translation>(the text cannot be selected)</translation>
    </message>
    <message>
        <source>Active text vectorization</source>
        <translation>Draw the text as vectors</translation>
    </message>
</context>
<context>
    <name>InspectorText_general</name>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>%1 px/s</source>
        <translation>%1 px/s</translation>
    </message>
</context>
<context>
    <name>inspect_text_blogClass</name>
    <message>
        <source>inspect_text_blogClass</source>
        <translation>Blog</translation>
    </message>
    <message>
        <source>Description blog ID</source>
        <translation>The identifier of this blog on the published site: letters, digits, "_", "-" and "|", at most 16 characters.</translation>
    </message>
    <message>
        <source>Active blog</source>
        <translation>Blog enabled</translation>
    </message>
    <message>
        <source>Blog Button</source>
        <translation>Blog button</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Text color</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>3D effect</source>
        <translation>3D effect</translation>
    </message>
    <message>
        <source>Has shadow</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>Message Form</source>
        <translation>Message form</translation>
    </message>
    <message>
        <source>Display url field</source>
        <translation>Show the web address field</translation>
    </message>
    <message>
        <source>Blog messages</source>
        <translation>Blog messages</translation>
    </message>
    <message>
        <source>Messages management</source>
        <translation>Messages management</translation>
    </message>
    <message>
        <source>Blog id</source>
        <translation>Blog ID</translation>
    </message>
</context>
<context>
    <name>UIBlogCommentsManager</name>
    <message>
        <source>column_IdArticle</source>
        <translation>Blog / comment</translation>
    </message>
    <message>
        <source>column_created</source>
        <translation>Written</translation>
    </message>
    <message>
        <source>error blog access msg=%1 lineError=%2 columnerror=%3</source>
        <translation>The blog's answer could not be read: %1 (line %2, column %3). Check that the site is published and its server runs PHP, then try again.</translation>
    </message>
    <message>
        <source>error during operation code 1</source>
        <translation>The blog&apos;s answer is not a list of comments. Publish the site again so that its blog is up to date, then try again.</translation>
    </message>
    <message>
        <source>error retrieving comments</source>
        <translation>The comments could not be retrieved. Check the connection to the Internet and that the site is published, then try again.</translation>
    </message>
    <message>
        <source>error deleting comment</source>
        <translation>The comments could not be deleted. Check the connection to the Internet, then try again.</translation>
    </message>
    <message>
        <source>event processing, please wait</source>
        <translation>A request is still running, please wait.</translation>
    </message>
    <message>
        <source>are you sure you want to delete these comments?</source>
        <translation>Are you sure you want to delete these comments?</translation>
    </message>
    <message>
        <source>See all blogs messages</source>
        <translation>See the messages of all blogs</translation>
    </message>
    <message>
        <source>See only messages of this blog</source>
        <translation>See only messages of this blog</translation>
    </message>
    <message>
        <source>Comments Manager</source>
        <translation>Comments manager</translation>
    </message>
    <message>
        <source>You can remove obsolete comments</source>
        <translation>You can remove obsolete comments</translation>
    </message>
    <message>
        <source>Delete checked comment(s)</source>
        <translation>Delete checked comment(s)</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Retry later.</source>
        <translation>Retry later.</translation>
    </message>
    <message>
        <source>If you click on &quot;yes&quot;, the comments will be permanently deleted.</source>
        <translation>If you click on &quot;yes&quot;, the comments will be permanently deleted.</translation>
    </message>
    <message>
        <source>The comments cannot be read: the site has no web address yet.</source>
        <translation>The comments cannot be read: the site has no web address yet. Publish the site, then try again.</translation>
    </message>
    <message>
        <source>The comments cannot be read: the site's address does not start with http:// or https://.</source>
        <translation>The comments cannot be read: the site's address does not start with http:// or https://.</translation>
    </message>
    <message>
        <source>Set the site's address in the web space settings, publish the site, then open this window again.</source>
        <translation>Set the site's address in the web space settings, publish the site, then open this window again.</translation>
    </message>
</context>
</TS>
