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
</TS>
