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
    <message>
        <source>Disk informations: %1 (used) / %2 (total)</source>
        <translation>Disk space: %1 used of %2</translation>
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
    <message>
        <source>Choose here your country and your ( integrate host from your prodiver or third party one).</source>
        <translation>Choose your country and your host (one of your provider's or a third party's).</translation>
    </message>
    <message>
        <source>You need own the acces codes of your Web space to continue.</source>
        <translation>You need the access codes of your web space to continue.</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>validation:Field can't be empty</source>
        <translation>This field can't be empty.</translation>
    </message>
</context>
<context>
    <name>UIWebSiteProperties</name>
    <message>
        <source>All your Tamsorel site's informations on your .MobileMe space</source>
        <translation>All the information of your Pavoline site on your .MobileMe space</translation>
    </message>
    <message>
        <source>An error occur while trying to get your .MobileMe informations :
%1</source>
        <translation>An error occurred while reading your .MobileMe information:
%1</translation>
    </message>
    <message>
        <source>Need affiliate small informations</source>
        <translation>Affiliate information is needed</translation>
    </message>
    <message>
        <source>Retreiving your .Mac informations...</source>
        <translation>Reading your .Mac information...</translation>
    </message>
    <message>
        <source>Your Tamsorel site on your .MobileMe space</source>
        <translation>Your Pavoline site on your .MobileMe space</translation>
    </message>
    <message>
        <source>please type adress</source>
        <translation>Please type an address</translation>
    </message>
    <message>
        <source>Ceci est votre identifiant de connexion FREE, vous devez entrer le debut de votre adresse email FREE principale</source>
        <translation>This is your FREE login: type the beginning of your main FREE e-mail address</translation>
    </message>
    <message>
        <source>Ceci est votre identifiant de connexion Wanadoo, vous devez entrer votre adresse email Wanadoo principale</source>
        <translation>This is your Wanadoo login: type your main Wanadoo e-mail address</translation>
    </message>
    <message>
        <source>Connexion name already exists !</source>
        <translation>This connection name already exists.</translation>
    </message>
    <message>
        <source>adress is not valid, can't contains %1</source>
        <translation>The address is not valid: it cannot contain %1</translation>
    </message>
    <message>
        <source>Define here adress of your site by typing subfolder name</source>
        <translation>Type the name of the sub-folder that makes the address of your site</translation>
    </message>
    <message>
        <source>Tamsorel Web space name :</source>
        <translation>Web space name:</translation>
    </message>
    <message>
        <source>Write here your personnal informations so you can publish your site in your Web space.</source>
        <translation>Type your personal information here so that you can publish your site in your web space.</translation>
    </message>
    <message>
        <source>You can test your Web space access via Tamsorel using the "Test Connection" button.</source>
        <translation>You can test the access to your web space from Pavoline with the "Test Connection" button.</translation>
    </message>
</context>
<context>
    <name>UIWebSiteRedirector</name>
    <message>
        <source>An error occur, see details for more informations.</source>
        <translation>An error occurred: see the details for more information.</translation>
    </message>
    <message>
        <source>Redirection succesfully applied,&lt;br /&gt; click &lt;a href="%1"&gt;here&lt;/a&gt; to access your Web site.</source>
        <translation>The redirection is in place.&lt;br /&gt; Click &lt;a href="%1"&gt;here&lt;/a&gt; to visit your web site.</translation>
    </message>
</context>
<context>
    <name>WebSiteRedirectorThread</name>
    <message>
        <source>File exists and has not been generated by Tamsorel,
do you want to overwrite it ?</source>
        <translation>The file exists and was not made by Pavoline.
Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Redirection apply succesfully</source>
        <translation>The redirection is in place</translation>
    </message>
</context>
<context>
    <name>VFSLocal</name>
    <message>
        <source>An error occur while writing datas for %1</source>
        <translation>An error occurred while writing the data of %1</translation>
    </message>
</context>
<context>
    <name>WebSpaceManagementItem</name>
    <message>
        <source>group of %1 tamsorel files</source>
        <translation>group of %1 Pavoline files</translation>
    </message>
</context>
</TS>
