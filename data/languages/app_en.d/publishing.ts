<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UIPublisher</name>
    <message>
        <source>end_synchro_aborted_by_user</source>
        <translation>The publication was stopped. What was sent is recorded: the next publication sends the rest.</translation>
    </message>
    <message>
        <source>end_synchro_aborted_by_timeout</source>
        <translation>The server stopped answering. Publish again to send the rest.</translation>
    </message>
    <message>
        <source>synchro_finished size=%1</source>
        <translation>Publication finished, site size %1</translation>
    </message>
    <message>
        <source>you_can_view_your_site at adress %1</source>
        <translation>Your site is published. You can view it at &lt;a href="web_site"&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>your web site is already published and available at %1</source>
        <translation>Your site was already up to date. You can view it at &lt;a href="web_site"&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>you can access your web site by %1 by clicking put as principal</source>
        <translation>Make it the principal site of %1 with the redirection wizard.</translation>
    </message>
    <message>
        <source>warning save your site, you can can't retrieve it from internet</source>
        <translation>Keep a backup of your site: it cannot be retrieved from the Internet.</translation>
    </message>
</context>
<context>
    <name>WebSpaceManagementDialog</name>
    <message>
        <source>title Web Space Management</source>
        <translation>Web Space Management</translation>
    </message>
    <message>
        <source>col:name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>col:size</source>
        <translation>Size</translation>
    </message>
</context>
<context>
    <name>UIChooseVFSFolder</name>
    <message>
        <source>title Web Space Management</source>
        <translation>Remote folder</translation>
    </message>
</context>
<context>
    <name>UIChooseHost</name>
    <message>
        <source>combo_box_select your Internet host</source>
        <translation>Select your Internet host</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>validation:Field can't be empty</source>
        <translation>This field can't be empty.</translation>
    </message>
</context>
</TS>
