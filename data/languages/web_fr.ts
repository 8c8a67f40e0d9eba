<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>WebCommonMessages</name>
    <message>
        <source>Open image link</source>
        <translation>Ouvrir le lien de l’image</translation>
    </message>
    <message>
        <source>Clear cart</source>
        <translation>Vider le panier</translation>
    </message>
    <message>
        <source>You can clear your cart</source>
        <translation>Vous pouvez vider votre panier</translation>
    </message>
    <message>
        <source>Go back to index</source>
        <translation>Retour à la page d’accueil</translation>
    </message>
    <message>
        <source>Promotion</source>
        <translation>Promotion</translation>
    </message>
    <message>
        <source>You have been redirected to the payment page</source>
        <translation>Vous avez été redirigé vers la page de paiement</translation>
    </message>
    <message>
        <source>Seller information</source>
        <translation>Informations sur le vendeur</translation>
    </message>
    <message>
        <source>Bank account information</source>
        <translation>Coordonnées bancaires</translation>
    </message>
    <message>
        <source>title email Order notification</source>
        <translation>Notification de commande</translation>
    </message>
    <message>
        <source>PRINT_FORM_MAIN_TITLE</source>
        <translation>Bon de commande</translation>
    </message>
    <message>
        <source>PRINT_FORM_PREFIXE_ORDER</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>PRINT_FORM_CARD_TITLE</source>
        <translation>Votre panier</translation>
    </message>
    <message>
        <source>PRINT_FORM_LABEL_TYPE_PAYMENT</source>
        <translation>Mode de paiement</translation>
    </message>
    <message>
        <source>PRINT_FORM_MESSAGE_CHECK</source>
        <translation>Veuillez imprimer cette commande et nous l’envoyer accompagnée de votre chèque.</translation>
    </message>
    <message>
        <source>PRINT_FORM_MESSAGE_WIRE</source>
        <translation>Veuillez régler cette commande par virement bancaire en indiquant sa référence.</translation>
    </message>
    <message>
        <source>PRINT_FORM_TYPE_WIRE</source>
        <translation>Virement bancaire</translation>
    </message>
    <message>
        <source>PRINT_FORM_TYPE_CHECK</source>
        <translation>Chèque</translation>
    </message>
    <message>
        <source>PRINT_FORM_TYPE_CUSTOM</source>
        <translation>Autre moyen de paiement</translation>
    </message>
    <message>
        <source>PRINT_FORM_LABEL_PRINT</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>PRINT_FORM_PAYPAL_CART_TITLE</source>
        <translation>Votre commande PayPal</translation>
    </message>
    <message>
        <source>PRINT_FORM_PROCESS_ORDER</source>
        <translation>Valider la commande</translation>
    </message>
    <message>
        <source>Your preview content is blocked by a Flash security, click here to unblock</source>
        <translation>L’aperçu est bloqué par les paramètres de sécurité de Flash : cliquez ici pour le débloquer</translation>
    </message>
    <message>
        <source>label_market_accept_terms</source>
        <translation>J’accepte les conditions générales de vente</translation>
    </message>
    <message>
        <source>form-label-firstname</source>
        <translation>Prénom</translation>
    </message>
    <message>
        <source>form-label-lastname</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>form-label-company</source>
        <translation>Société</translation>
    </message>
    <message>
        <source>form-label-fiscal_code</source>
        <translation>Code fiscal</translation>
    </message>
    <message>
        <source>form-label-tva</source>
        <translation>Numéro de TVA</translation>
    </message>
    <message>
        <source>form-label-code_promo</source>
        <translation>Code promotionnel</translation>
    </message>
    <message>
        <source>form-label-country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>form-label-state</source>
        <translation>État / Région</translation>
    </message>
    <message>
        <source>form-label-zip</source>
        <translation>Code postal</translation>
    </message>
    <message>
        <source>form-label-city</source>
        <translation>Ville</translation>
    </message>
    <message>
        <source>form-label-phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>form-label-fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>form-label-email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>form-label-comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Shipping information</source>
        <translation>Informations de livraison</translation>
    </message>
    <message>
        <source>Billing information</source>
        <translation>Informations de facturation</translation>
    </message>
    <message>
        <source>Fill Deliver information below</source>
        <translation>Remplissez ci-dessous les informations de livraison</translation>
    </message>
    <message>
        <source>Fill Billing information below</source>
        <translation>Remplissez ci-dessous les informations de facturation</translation>
    </message>
    <message>
        <source>Billing adress is the same</source>
        <translation>L’adresse de facturation est identique</translation>
    </message>
    <message>
        <source>Billing adress is different</source>
        <translation>L’adresse de facturation est différente</translation>
    </message>
    <message>
        <source>Email have to be filled in order to the form works correctly</source>
        <translation>L’adresse e-mail doit être renseignée pour que le formulaire fonctionne</translation>
    </message>
    <message>
        <source>No comments in this blog!</source>
        <translation>Aucun commentaire dans ce blog !</translation>
    </message>
    <message>
        <source>Older comments</source>
        <translation>Commentaires plus anciens</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Commander</translation>
    </message>
    <message>
        <source>All results</source>
        <translation>Tous les résultats</translation>
    </message>
    <message>
        <source>Pages results</source>
        <translation>Résultats dans les pages</translation>
    </message>
    <message>
        <source>Photos results</source>
        <translation>Résultats dans les photos</translation>
    </message>
    <message>
        <source>Articles results</source>
        <translation>Résultats dans les articles</translation>
    </message>
    <message>
        <source>No image</source>
        <translation>Pas d’image</translation>
    </message>
    <message>
        <source>Go to Paypal site</source>
        <translation>Aller sur le site PayPal</translation>
    </message>
    <message>
        <source>You will be rediged to the paypal site to make the payment of your order %1 by clicking on the below button</source>
        <translation>Cliquez sur le bouton ci-dessous pour aller sur le site PayPal et régler votre commande %1</translation>
    </message>
    <message>
        <source>Print your check order</source>
        <translation>Imprimez votre commande pour un paiement par chèque</translation>
    </message>
    <message>
        <source>Print your order %1 and send us it with your check</source>
        <translation>Imprimez votre commande %1 et envoyez-la-nous accompagnée de votre chèque</translation>
    </message>
    <message>
        <source>Inform us of your wire order</source>
        <translation>Informez-nous de votre virement bancaire</translation>
    </message>
    <message>
        <source>inform us of your order by wire transfert by clicking on the below button,you will see also our bank account id</source>
        <translation>Cliquez sur le bouton ci-dessous pour nous informer de votre commande réglée par virement bancaire ; vous verrez aussi nos coordonnées bancaires</translation>
    </message>
    <message>
        <source>important:please indicate during wire transfert the order reference: %1</source>
        <translation>Important : veuillez indiquer la référence de commande %1 lors de votre virement bancaire</translation>
    </message>
    <message>
        <source>Go to my card</source>
        <translation>Mon panier</translation>
    </message>
    <message>
        <source>My card (%) article(s)</source>
        <translation>Mon panier (%)</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Indisponible</translation>
    </message>
    <message>
        <source>Add to card</source>
        <translation>Ajouter au panier</translation>
    </message>
    <message>
        <source>Continue Shopping</source>
        <translation>Continuer mes achats</translation>
    </message>
    <message>
        <source>This kind of payment is unavailable
(Php is not supported by this host)</source>
        <translation>Ce mode de paiement n’est pas disponible
(cet hébergeur ne prend pas en charge PHP)</translation>
    </message>
    <message>
        <source>More product info link</source>
        <translation>En savoir plus sur ce produit</translation>
    </message>
    <message>
        <source>Checkout order</source>
        <translation>Passer commande</translation>
    </message>
    <message>
        <source>Please choose a country to deliver your order</source>
        <translation>Veuillez choisir le pays de livraison de votre commande</translation>
    </message>
    <message>
        <source>Terms of sell</source>
        <translation>Conditions générales de vente</translation>
    </message>
    <message>
        <source>Choose a type of payment</source>
        <translation>Choisissez un mode de paiement</translation>
    </message>
    <message>
        <source>label_market_no_accept_terms</source>
        <translation>Vous devez accepter les conditions générales de vente</translation>
    </message>
    <message>
        <source>Read terms</source>
        <translation>Lire les conditions</translation>
    </message>
    <message>
        <source>label_market_paypal</source>
        <translation>PayPal</translation>
    </message>
    <message>
        <source>label_market_check</source>
        <translation>Chèque</translation>
    </message>
    <message>
        <source>label_market_wire</source>
        <translation>Virement bancaire</translation>
    </message>
    <message>
        <source>label_market_custom</source>
        <translation>Autre moyen de paiement</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Prix</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantité</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>No articles in Card !</source>
        <translation>Votre panier est vide !</translation>
    </message>
    <message>
        <source>Remove card item</source>
        <translation>Retirer cet article du panier</translation>
    </message>
    <message>
        <source>Sub total</source>
        <translation>Sous-total</translation>
    </message>
    <message>
        <source>Shipping amount</source>
        <translation>Frais de port</translation>
    </message>
    <message>
        <source>Tax included</source>
        <translation>Taxes incluses</translation>
    </message>
    <message>
        <source>Extra Tax</source>
        <translation>Taxe supplémentaire</translation>
    </message>
    <message>
        <source>You can insert special chars by right-clicking</source>
        <translation>Vous pouvez insérer des caractères spéciaux par un clic droit</translation>
    </message>
    <message>
        <source>Insert Character</source>
        <translation>Insérer un caractère</translation>
    </message>
    <message>
        <source>Page Under construction</source>
        <translation>Page en construction</translation>
    </message>
    <message>
        <source>TVA correction</source>
        <translation>Correction de TVA</translation>
    </message>
    <message>
        <source>Your browser can&#x27;t support emarket features
Please use another recent browser</source>
        <translation>Votre navigateur ne permet pas d’utiliser la boutique.
Veuillez utiliser un autre navigateur plus récent.</translation>
    </message>
    <message>
        <source>You can&#x27;t use shopping card
Your browser doesnt accept cookies !</source>
        <translation>Vous ne pouvez pas utiliser le panier :
votre navigateur n’accepte pas les cookies !</translation>
    </message>
    <message>
        <source>Your cookie session is full,you can&#x27;t add more market items</source>
        <translation>Votre panier est plein : vous ne pouvez plus y ajouter d’articles.</translation>
    </message>
    <message>
        <source>Tooltip:Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Tooltip:Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Tooltip:Display comment</source>
        <translation>Afficher le commentaire</translation>
    </message>
    <message>
        <source>Tooltip:Increase view</source>
        <translation>Agrandir la vue</translation>
    </message>
    <message>
        <source>Tooltip:Decrease view</source>
        <translation>Réduire la vue</translation>
    </message>
    <message>
        <source>Tooltip:Prev page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Tooltip:Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Tooltip:Stop diapo</source>
        <translation>Arrêter le diaporama</translation>
    </message>
    <message>
        <source>Tooltip:Start diapo</source>
        <translation>Lancer le diaporama</translation>
    </message>
    <message>
        <source>Tooltip:Back from fullpage</source>
        <translation>Quitter le mode pleine page</translation>
    </message>
    <message>
        <source>Error:Server connexion</source>
        <translation>Impossible de joindre le serveur</translation>
    </message>
    <message>
        <source>Error:Mail not sent</source>
        <translation>Votre message n’a pas pu être envoyé</translation>
    </message>
    <message>
        <source>Success:Mail sended</source>
        <translation>Votre message a bien été envoyé</translation>
    </message>
    <message>
        <source>Error:No php on server</source>
        <translation>Cet hébergeur ne prend pas en charge PHP</translation>
    </message>
    <message>
        <source>Error:Shop takes no orders yet</source>
        <translation>Cette boutique ne peut pas encore prendre de commandes : veuillez contacter le propriétaire du site.</translation>
    </message>
    <message>
        <source>Open image in your browser</source>
        <translation>Ouvrir l’image dans votre navigateur</translation>
    </message>
    <message>
        <source>Open url in your browser</source>
        <translation>Ouvrir l’adresse dans votre navigateur</translation>
    </message>
    <message>
        <source>click_here_to_open_link_in_window</source>
        <translation>Cliquez ici pour ouvrir le lien dans une nouvelle fenêtre</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Search result</source>
        <translation>Résultats de la recherche</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Aucun résultat</translation>
    </message>
    <message>
        <source>Pertinence</source>
        <translation>Pertinence</translation>
    </message>
    <message>
        <source>Submit message</source>
        <translation>Envoyer le message</translation>
    </message>
    <message>
        <source>label_message(s)</source>
        <translation>message(s)</translation>
    </message>
    <message>
        <source>Send a message</source>
        <translation>Envoyer un message</translation>
    </message>
    <message>
        <source>Blog author</source>
        <translation>Auteur du blog</translation>
    </message>
    <message>
        <source>Blog url</source>
        <translation>Adresse du blog</translation>
    </message>
    <message>
        <source>Post message successfully</source>
        <translation>Votre message a été publié</translation>
    </message>
    <message>
        <source>Operation not allowed in preview mode</source>
        <translation>Cette opération n’est pas possible en mode aperçu</translation>
    </message>
    <message>
        <source>you have to configure SQL settings</source>
        <translation>Les paramètres SQL doivent être configurés</translation>
    </message>
    <message>
        <source>Sample field %1</source>
        <translation>Champ d’exemple %1</translation>
    </message>
    <message>
        <source>Sample list val %1</source>
        <translation>Valeur d’exemple %1</translation>
    </message>
    <message>
        <source>Sample mail title</source>
        <translation>Titre de courriel d’exemple</translation>
    </message>
    <message>
        <source>sample_menu %1</source>
        <translation>Menu %1</translation>
    </message>
    <message>
        <source>sample_sub_menu %1</source>
        <translation>Sous-menu %1</translation>
    </message>
    <message>
        <source>Sample text</source>
        <translation>Texte d’exemple</translation>
    </message>
    <message>
        <source>New item %1</source>
        <translation>Nouvel article %1</translation>
    </message>
    <message>
        <source>Validate</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>WebPagedata</name>
    <message>
        <source>Preview mode:you can publish this site on Internet</source>
        <translation>Mode aperçu : vous pouvez publier ce site sur Internet</translation>
    </message>
    <message>
        <source>ext-message:Password is wrong,try again</source>
        <translation>Le mot de passe est incorrect, veuillez réessayer</translation>
    </message>
    <message>
        <source>ext-message:This page is protected
Please type your password</source>
        <translation>Cette page est protégée.
Veuillez saisir votre mot de passe.</translation>
    </message>
    <message>
        <source>ext-message:Click here to install flash plugin</source>
        <translation>Cliquez ici pour installer le plug-in Flash</translation>
    </message>
</context>
<context>
    <name>WebCountryNames</name>
    <message>
        <source>AD_country</source>
        <translation>Andorre</translation>
    </message>
    <message>
        <source>AE_country</source>
        <translation>Emirats arabes unis</translation>
    </message>
    <message>
        <source>AF_country</source>
        <translation>Afghanistan</translation>
    </message>
    <message>
        <source>AG_country</source>
        <translation>Antigua-et-Barbuda</translation>
    </message>
    <message>
        <source>AI_country</source>
        <translation>Anguilla</translation>
    </message>
    <message>
        <source>AL_country</source>
        <translation>Albanie</translation>
    </message>
    <message>
        <source>AM_country</source>
        <translation>Arménie</translation>
    </message>
    <message>
        <source>AN_country</source>
        <translation>Antilles néerlandaises</translation>
    </message>
    <message>
        <source>AO_country</source>
        <translation>Angola</translation>
    </message>
    <message>
        <source>AQ_country</source>
        <translation>Antarctique</translation>
    </message>
    <message>
        <source>AR_country</source>
        <translation>Argentine</translation>
    </message>
    <message>
        <source>AS_country</source>
        <translation>Samoa américaines</translation>
    </message>
    <message>
        <source>AT_country</source>
        <translation>Autriche</translation>
    </message>
    <message>
        <source>AU_country</source>
        <translation>Australie</translation>
    </message>
    <message>
        <source>AW_country</source>
        <translation>Aruba</translation>
    </message>
    <message>
        <source>AZ_country</source>
        <translation>Azerbaïdjan</translation>
    </message>
    <message>
        <source>BA_country</source>
        <translation>Bosnie-Herzégovine</translation>
    </message>
    <message>
        <source>BB_country</source>
        <translation>Barbade</translation>
    </message>
    <message>
        <source>BD_country</source>
        <translation>Bangladesh</translation>
    </message>
    <message>
        <source>BE_country</source>
        <translation>Belgique</translation>
    </message>
    <message>
        <source>BF_country</source>
        <translation>Burkina Faso</translation>
    </message>
    <message>
        <source>BG_country</source>
        <translation>Bulgarie</translation>
    </message>
    <message>
        <source>BH_country</source>
        <translation>Bahreïn</translation>
    </message>
    <message>
        <source>BI_country</source>
        <translation>Burundi</translation>
    </message>
    <message>
        <source>BJ_country</source>
        <translation>Bénin</translation>
    </message>
    <message>
        <source>BL_country</source>
        <translation>Saint-Barthélemy</translation>
    </message>
    <message>
        <source>BM_country</source>
        <translation>Bermudes</translation>
    </message>
    <message>
        <source>BN_country</source>
        <translation>Brunéi Darussalam</translation>
    </message>
    <message>
        <source>BO_country</source>
        <translation>Bolivie</translation>
    </message>
    <message>
        <source>BR_country</source>
        <translation>Brésil</translation>
    </message>
    <message>
        <source>BS_country</source>
        <translation>Bahamas</translation>
    </message>
    <message>
        <source>BT_country</source>
        <translation>Bhoutan</translation>
    </message>
    <message>
        <source>BV_country</source>
        <translation>Ile Bouvet</translation>
    </message>
    <message>
        <source>BW_country</source>
        <translation>Botswana</translation>
    </message>
    <message>
        <source>BY_country</source>
        <translation>Bélarus</translation>
    </message>
    <message>
        <source>BZ_country</source>
        <translation>Belize</translation>
    </message>
    <message>
        <source>CA_country</source>
        <translation>Canada</translation>
    </message>
    <message>
        <source>CD_country</source>
        <translation>République démocratique du Congo</translation>
    </message>
    <message>
        <source>CF_country</source>
        <translation>République centrafricaine</translation>
    </message>
    <message>
        <source>CG_country</source>
        <translation>République du Congo</translation>
    </message>
    <message>
        <source>CH_country</source>
        <translation>Suisse</translation>
    </message>
    <message>
        <source>CI_country</source>
        <translation>Côte d Ivoire</translation>
    </message>
    <message>
        <source>CK_country</source>
        <translation>Iles Cook</translation>
    </message>
    <message>
        <source>CL_country</source>
        <translation>Chili</translation>
    </message>
    <message>
        <source>CM_country</source>
        <translation>Cameroun</translation>
    </message>
    <message>
        <source>CN_country</source>
        <translation>Chine</translation>
    </message>
    <message>
        <source>CO_country</source>
        <translation>Colombie</translation>
    </message>
    <message>
        <source>CR_country</source>
        <translation>Costa Rica</translation>
    </message>
    <message>
        <source>CU_country</source>
        <translation>Cuba</translation>
    </message>
    <message>
        <source>CV_country</source>
        <translation>Cap-Vert</translation>
    </message>
    <message>
        <source>CX_country</source>
        <translation>Ile Christmas</translation>
    </message>
    <message>
        <source>CY_country</source>
        <translation>Chypre</translation>
    </message>
    <message>
        <source>CZ_country</source>
        <translation>République tchèque</translation>
    </message>
    <message>
        <source>DE_country</source>
        <translation>Allemagne</translation>
    </message>
    <message>
        <source>DJ_country</source>
        <translation>Djibouti</translation>
    </message>
    <message>
        <source>DK_country</source>
        <translation>Danemark</translation>
    </message>
    <message>
        <source>DM_country</source>
        <translation>Dominique</translation>
    </message>
    <message>
        <source>DO_country</source>
        <translation>République dominicaine</translation>
    </message>
    <message>
        <source>DZ_country</source>
        <translation>Algérie</translation>
    </message>
    <message>
        <source>EC_country</source>
        <translation>Équateur</translation>
    </message>
    <message>
        <source>EE_country</source>
        <translation>Estonie</translation>
    </message>
    <message>
        <source>EG_country</source>
        <translation>Égypte</translation>
    </message>
    <message>
        <source>EH_country</source>
        <translation>Sahara occidental</translation>
    </message>
    <message>
        <source>ER_country</source>
        <translation>Érythrée</translation>
    </message>
    <message>
        <source>ES_country</source>
        <translation>Espagne</translation>
    </message>
    <message>
        <source>ET_country</source>
        <translation>Éthiopie</translation>
    </message>
    <message>
        <source>FI_country</source>
        <translation>Finlande</translation>
    </message>
    <message>
        <source>FJ_country</source>
        <translation>Iles Fiji</translation>
    </message>
    <message>
        <source>FK_country</source>
        <translation>Iles Falkland</translation>
    </message>
    <message>
        <source>FM_country</source>
        <translation>Micronésie</translation>
    </message>
    <message>
        <source>FO_country</source>
        <translation>Iles Féroé</translation>
    </message>
    <message>
        <source>FR_country</source>
        <translation>France</translation>
    </message>
    <message>
        <source>GA_country</source>
        <translation>Gabon</translation>
    </message>
    <message>
        <source>GB_country</source>
        <translation>Royaume-Uni</translation>
    </message>
    <message>
        <source>GD_country</source>
        <translation>Grenade</translation>
    </message>
    <message>
        <source>GE_country</source>
        <translation>Géorgie</translation>
    </message>
    <message>
        <source>GF_country</source>
        <translation>Guyane française</translation>
    </message>
    <message>
        <source>GH_country</source>
        <translation>Ghana</translation>
    </message>
    <message>
        <source>GI_country</source>
        <translation>Gibraltar</translation>
    </message>
    <message>
        <source>GL_country</source>
        <translation>Groenland</translation>
    </message>
    <message>
        <source>GM_country</source>
        <translation>Gambie</translation>
    </message>
    <message>
        <source>GN_country</source>
        <translation>Guinée</translation>
    </message>
    <message>
        <source>GP_country</source>
        <translation>Guadeloupe et Antilles Françaises</translation>
    </message>
    <message>
        <source>GQ_country</source>
        <translation>Guinée équatoriale</translation>
    </message>
    <message>
        <source>GR_country</source>
        <translation>Grèce</translation>
    </message>
    <message>
        <source>GS_country</source>
        <translation>Iles Géorgie du Sud et Sandwich</translation>
    </message>
    <message>
        <source>GT_country</source>
        <translation>Guatemala</translation>
    </message>
    <message>
        <source>GU_country</source>
        <translation>Guam</translation>
    </message>
    <message>
        <source>GW_country</source>
        <translation>Guinée-Bissau</translation>
    </message>
    <message>
        <source>GY_country</source>
        <translation>Guyana</translation>
    </message>
    <message>
        <source>HK_country</source>
        <translation>Hong Kong</translation>
    </message>
    <message>
        <source>HM_country</source>
        <translation>Iles Heard and McDonald</translation>
    </message>
    <message>
        <source>HN_country</source>
        <translation>Honduras</translation>
    </message>
    <message>
        <source>HR_country</source>
        <translation>Croatie</translation>
    </message>
    <message>
        <source>HT_country</source>
        <translation>Haïti</translation>
    </message>
    <message>
        <source>HU_country</source>
        <translation>Hongrie</translation>
    </message>
    <message>
        <source>ID_country</source>
        <translation>Indonésie</translation>
    </message>
    <message>
        <source>IE_country</source>
        <translation>Irlande</translation>
    </message>
    <message>
        <source>IL_country</source>
        <translation>Israël</translation>
    </message>
    <message>
        <source>IN_country</source>
        <translation>Inde</translation>
    </message>
    <message>
        <source>IO_country</source>
        <translation>Territoire britannique de l Océan Indien</translation>
    </message>
    <message>
        <source>IQ_country</source>
        <translation>Irak</translation>
    </message>
    <message>
        <source>IR_country</source>
        <translation>Iran</translation>
    </message>
    <message>
        <source>IS_country</source>
        <translation>Islande</translation>
    </message>
    <message>
        <source>IT_country</source>
        <translation>Italie</translation>
    </message>
    <message>
        <source>JM_country</source>
        <translation>Jamaïque</translation>
    </message>
    <message>
        <source>JO_country</source>
        <translation>Jordanie</translation>
    </message>
    <message>
        <source>JP_country</source>
        <translation>Japon</translation>
    </message>
    <message>
        <source>KE_country</source>
        <translation>Kenya</translation>
    </message>
    <message>
        <source>KG_country</source>
        <translation>Kirghizistan</translation>
    </message>
    <message>
        <source>KH_country</source>
        <translation>Cambodge</translation>
    </message>
    <message>
        <source>KI_country</source>
        <translation>Kiribati</translation>
    </message>
    <message>
        <source>KM_country</source>
        <translation>Comores</translation>
    </message>
    <message>
        <source>KN_country</source>
        <translation>Saint-Christophe-et-Niévès</translation>
    </message>
    <message>
        <source>KP_country</source>
        <translation>Corée du Nord</translation>
    </message>
    <message>
        <source>KR_country</source>
        <translation>Corée du Sud</translation>
    </message>
    <message>
        <source>KW_country</source>
        <translation>Koweït</translation>
    </message>
    <message>
        <source>KY_country</source>
        <translation>Iles Caïmans</translation>
    </message>
    <message>
        <source>KZ_country</source>
        <translation>Kazakhstan</translation>
    </message>
    <message>
        <source>LA_country</source>
        <translation>Laos</translation>
    </message>
    <message>
        <source>LB_country</source>
        <translation>Liban</translation>
    </message>
    <message>
        <source>LC_country</source>
        <translation>Sainte-Lucie</translation>
    </message>
    <message>
        <source>LI_country</source>
        <translation>Liechtenstein</translation>
    </message>
    <message>
        <source>LK_country</source>
        <translation>Sri Lanka</translation>
    </message>
    <message>
        <source>LR_country</source>
        <translation>Libéria</translation>
    </message>
    <message>
        <source>LS_country</source>
        <translation>Lesotho</translation>
    </message>
    <message>
        <source>LT_country</source>
        <translation>Lituanie</translation>
    </message>
    <message>
        <source>LU_country</source>
        <translation>Luxembourg</translation>
    </message>
    <message>
        <source>LV_country</source>
        <translation>Lettonie</translation>
    </message>
    <message>
        <source>LY_country</source>
        <translation>Libye</translation>
    </message>
    <message>
        <source>MA_country</source>
        <translation>Maroc</translation>
    </message>
    <message>
        <source>MC_country</source>
        <translation>Monaco</translation>
    </message>
    <message>
        <source>MD_country</source>
        <translation>Moldavie</translation>
    </message>
    <message>
        <source>MG_country</source>
        <translation>Madagascar</translation>
    </message>
    <message>
        <source>MH_country</source>
        <translation>Iles Marshall</translation>
    </message>
    <message>
        <source>MK_country</source>
        <translation>ex-République yougoslave de Macédoine</translation>
    </message>
    <message>
        <source>ML_country</source>
        <translation>Mali</translation>
    </message>
    <message>
        <source>MM_country</source>
        <translation>Birmanie</translation>
    </message>
    <message>
        <source>MN_country</source>
        <translation>Mongolie</translation>
    </message>
    <message>
        <source>MO_country</source>
        <translation>Macao</translation>
    </message>
    <message>
        <source>MP_country</source>
        <translation>Iles Mariannes du Nord</translation>
    </message>
    <message>
        <source>MQ_country</source>
        <translation>Martinique</translation>
    </message>
    <message>
        <source>MR_country</source>
        <translation>Mauritanie</translation>
    </message>
    <message>
        <source>MS_country</source>
        <translation>Montserrat</translation>
    </message>
    <message>
        <source>MT_country</source>
        <translation>Malte</translation>
    </message>
    <message>
        <source>MU_country</source>
        <translation>Maurice</translation>
    </message>
    <message>
        <source>MV_country</source>
        <translation>Maldives</translation>
    </message>
    <message>
        <source>MW_country</source>
        <translation>Malawi</translation>
    </message>
    <message>
        <source>MX_country</source>
        <translation>Mexique</translation>
    </message>
    <message>
        <source>MY_country</source>
        <translation>Malaisie</translation>
    </message>
    <message>
        <source>MZ_country</source>
        <translation>Mozambique</translation>
    </message>
    <message>
        <source>NA_country</source>
        <translation>Namibie</translation>
    </message>
    <message>
        <source>NC_country</source>
        <translation>Nouvelle-Calédonie</translation>
    </message>
    <message>
        <source>NE_country</source>
        <translation>Niger</translation>
    </message>
    <message>
        <source>NF_country</source>
        <translation>Ile Norfolk</translation>
    </message>
    <message>
        <source>NG_country</source>
        <translation>Nigeria</translation>
    </message>
    <message>
        <source>NI_country</source>
        <translation>Nicaragua</translation>
    </message>
    <message>
        <source>NL_country</source>
        <translation>Pays-Bas</translation>
    </message>
    <message>
        <source>NO_country</source>
        <translation>Norvège</translation>
    </message>
    <message>
        <source>NP_country</source>
        <translation>Népal</translation>
    </message>
    <message>
        <source>NR_country</source>
        <translation>Nauru</translation>
    </message>
    <message>
        <source>NU_country</source>
        <translation>Nioue</translation>
    </message>
    <message>
        <source>NZ_country</source>
        <translation>Nouvelle-Zélande</translation>
    </message>
    <message>
        <source>OM_country</source>
        <translation>Oman</translation>
    </message>
    <message>
        <source>PA_country</source>
        <translation>Panama</translation>
    </message>
    <message>
        <source>PE_country</source>
        <translation>Pérou</translation>
    </message>
    <message>
        <source>PF_country</source>
        <translation>Polynésie française</translation>
    </message>
    <message>
        <source>PG_country</source>
        <translation>Papouasie-Nouvelle-Guinée</translation>
    </message>
    <message>
        <source>PH_country</source>
        <translation>Philippines</translation>
    </message>
    <message>
        <source>PK_country</source>
        <translation>Pakistan</translation>
    </message>
    <message>
        <source>PL_country</source>
        <translation>Pologne</translation>
    </message>
    <message>
        <source>PM_country</source>
        <translation>Saint-Pierre-et-Miquelon</translation>
    </message>
    <message>
        <source>PN_country</source>
        <translation>Iles Pitcairn</translation>
    </message>
    <message>
        <source>PR_country</source>
        <translation>Porto Rico</translation>
    </message>
    <message>
        <source>PT_country</source>
        <translation>Portugal</translation>
    </message>
    <message>
        <source>PW_country</source>
        <translation>Palaos</translation>
    </message>
    <message>
        <source>PY_country</source>
        <translation>Paraguay</translation>
    </message>
    <message>
        <source>QA_country</source>
        <translation>Qatar</translation>
    </message>
    <message>
        <source>RE_country</source>
        <translation>Réunion</translation>
    </message>
    <message>
        <source>RO_country</source>
        <translation>Roumanie</translation>
    </message>
    <message>
        <source>RU_country</source>
        <translation>Russie</translation>
    </message>
    <message>
        <source>RW_country</source>
        <translation>Rwanda</translation>
    </message>
    <message>
        <source>SA_country</source>
        <translation>Arabie saoudite</translation>
    </message>
    <message>
        <source>SB_country</source>
        <translation>Iles Salomon</translation>
    </message>
    <message>
        <source>SC_country</source>
        <translation>Seychelles</translation>
    </message>
    <message>
        <source>SD_country</source>
        <translation>Soudan</translation>
    </message>
    <message>
        <source>SE_country</source>
        <translation>Suède</translation>
    </message>
    <message>
        <source>SG_country</source>
        <translation>Singapour</translation>
    </message>
    <message>
        <source>SH_country</source>
        <translation>Sainte-Hélène, Ascension et Tristan da Cunha</translation>
    </message>
    <message>
        <source>SI_country</source>
        <translation>Slovénie</translation>
    </message>
    <message>
        <source>SJ_country</source>
        <translation>Svalbard et Jan Mayen</translation>
    </message>
    <message>
        <source>SK_country</source>
        <translation>Slovaquie</translation>
    </message>
    <message>
        <source>SL_country</source>
        <translation>Sierra Leone</translation>
    </message>
    <message>
        <source>SM_country</source>
        <translation>Saint-Marin</translation>
    </message>
    <message>
        <source>SN_country</source>
        <translation>Sénégal</translation>
    </message>
    <message>
        <source>SO_country</source>
        <translation>Somalie</translation>
    </message>
    <message>
        <source>SR_country</source>
        <translation>Surinam</translation>
    </message>
    <message>
        <source>SV_country</source>
        <translation>Salvador</translation>
    </message>
    <message>
        <source>SY_country</source>
        <translation>Syrie</translation>
    </message>
    <message>
        <source>SZ_country</source>
        <translation>Swaziland</translation>
    </message>
    <message>
        <source>TC_country</source>
        <translation>Iles Turques et Caïques</translation>
    </message>
    <message>
        <source>TD_country</source>
        <translation>Tchad</translation>
    </message>
    <message>
        <source>TF_country</source>
        <translation>Terres australes françaises</translation>
    </message>
    <message>
        <source>TG_country</source>
        <translation>Togo</translation>
    </message>
    <message>
        <source>TH_country</source>
        <translation>Thaïlande</translation>
    </message>
    <message>
        <source>TJ_country</source>
        <translation>Tadjikistan</translation>
    </message>
    <message>
        <source>TK_country</source>
        <translation>Tokelau</translation>
    </message>
    <message>
        <source>TL_country</source>
        <translation>Timor oriental</translation>
    </message>
    <message>
        <source>TM_country</source>
        <translation>Turkménistan</translation>
    </message>
    <message>
        <source>TN_country</source>
        <translation>Tunisie</translation>
    </message>
    <message>
        <source>TO_country</source>
        <translation>Tonga</translation>
    </message>
    <message>
        <source>TR_country</source>
        <translation>Turquie</translation>
    </message>
    <message>
        <source>TT_country</source>
        <translation>Trinité-et-Tobago</translation>
    </message>
    <message>
        <source>TV_country</source>
        <translation>Tuvalu</translation>
    </message>
    <message>
        <source>TW_country</source>
        <translation>Taïwan</translation>
    </message>
    <message>
        <source>TZ_country</source>
        <translation>Tanzanie</translation>
    </message>
    <message>
        <source>UA_country</source>
        <translation>Ukraine</translation>
    </message>
    <message>
        <source>UG_country</source>
        <translation>Ouganda</translation>
    </message>
    <message>
        <source>US_country</source>
        <translation>Etats-Unis</translation>
    </message>
    <message>
        <source>UY_country</source>
        <translation>Uruguay</translation>
    </message>
    <message>
        <source>UZ_country</source>
        <translation>Ouzbékistan</translation>
    </message>
    <message>
        <source>VA_country</source>
        <translation>Vatican</translation>
    </message>
    <message>
        <source>VC_country</source>
        <translation>Saint-Vincent-et-les-Grenadines</translation>
    </message>
    <message>
        <source>VE_country</source>
        <translation>Vénézuela</translation>
    </message>
    <message>
        <source>VG_country</source>
        <translation>Iles Vierges britanniques</translation>
    </message>
    <message>
        <source>VI_country</source>
        <translation>Iles Vierges américaines</translation>
    </message>
    <message>
        <source>VN_country</source>
        <translation>Viêt Nam</translation>
    </message>
    <message>
        <source>VU_country</source>
        <translation>Vanuatu</translation>
    </message>
    <message>
        <source>WF_country</source>
        <translation>Wallis et Futuna</translation>
    </message>
    <message>
        <source>WS_country</source>
        <translation>Samoa</translation>
    </message>
    <message>
        <source>YE_country</source>
        <translation>Yémen</translation>
    </message>
    <message>
        <source>YT_country</source>
        <translation>Mayotte</translation>
    </message>
    <message>
        <source>YU_country</source>
        <translation>Yougoslavie</translation>
    </message>
    <message>
        <source>ZA_country</source>
        <translation>Afrique du Sud</translation>
    </message>
    <message>
        <source>ZM_country</source>
        <translation>Zambie</translation>
    </message>
    <message>
        <source>ZW_country</source>
        <translation>Zimbabwe</translation>
    </message>
</context>
</TS>
