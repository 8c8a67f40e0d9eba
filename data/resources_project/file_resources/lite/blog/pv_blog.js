// Blogs of the HTML rendering: a text component published as a blog has a
// messages button; the button opens the blog's comments with a form to add
// one. Comments live on the server ("pv_dyn_blog.php" at the site's root),
// which answers in the "is_blogslike" XML form; everything it sends is shown
// as text.
"use strict";

var PV_blogs = {};               // reference of the button layer -> blog
var PV_blogScript = "pv_dyn_blog.php";
var PV_blogRefreshAsked = false;

// PV_blog_declare(blog id, reference of the button's label layer, whether
// the form asks for the visitor's web address).
function PV_blog_declare(blogId, ref, hasUrl) {
  PV_blogs[ref] = { id: String(blogId), ref: String(ref), hasUrl: !!hasUrl, count: null };
  if (PV_blogRefreshAsked) PV_blogCount(PV_blogs[ref]);
}

// The page asks for the comment counts while it is parsed, before its
// interface script has declared the blogs: the counts follow the declarations.
function PV_refreshBlogs() {
  PV_blogRefreshAsked = true;
  PV_runtime.whenUiLoaded(function () {
    Object.keys(PV_blogs).forEach(function (ref) { PV_blogCount(PV_blogs[ref]); });
  });
}

function PV_blogUrl(params) {
  return PV_blogScript + "?" + new URLSearchParams(params).toString();
}

// A reply: its comments [{ id, author, url, comment, created }] (one page,
// newest first) and how many the blog holds in all; null when the reply is
// not a readable "is_blogslike" document.
function PV_blogParse(text) {
  if (typeof text !== "string") return null;
  var start = text.indexOf("<?xml");
  if (start > 0) text = text.substring(start);
  var doc = new DOMParser().parseFromString(text, "application/xml");
  var root = doc.documentElement;
  if (!root || root.nodeName !== "is_blogslike" || doc.getElementsByTagName("parsererror").length > 0) return null;
  var value = function (parent, name) {
    for (var n = parent.firstElementChild; n; n = n.nextElementSibling) {
      if (n.nodeName === name) return n.getAttribute("val") || "";
    }
    return "";
  };
  var result = { ok: /^(1|true)$/.test(value(root, "result_operation")), error: value(root, "error"), comments: [],
    total: -1 };
  var total = value(root, "total");
  if (/^[0-9]+$/.test(total)) result.total = Number(total);
  for (var c = root.firstElementChild; c; c = c.nextElementSibling) {
    if (c.nodeName !== "comments") continue;
    for (var e = c.firstElementChild; e; e = e.nextElementSibling) {
      result.comments.push({
        id: value(e, "id_comment"), article: value(e, "id_article"), author: value(e, "author"),
        url: value(e, "url"), comment: value(e, "comment"), created: value(e, "created")
      });
    }
  }
  return result;
}

function PV_blogFetch(url, options) {
  return fetch(url, options).then(function (r) { return r.text(); }).then(PV_blogParse);
}

// Shows the number of comments on the button: "(*)" of its label becomes "(n)".
function PV_blogCount(blog) {
  if (window.location.protocol === "file:") return;
  PV_blogFetch(PV_blogUrl({ action: "get_comments", list_id: blog.id })).then(function (reply) {
    if (!reply || !reply.ok) return;
    blog.count = reply.total >= 0 ? reply.total : reply.comments.length;
    var base = blog.ref.replace(/-div0$/, "");
    [base + "-div0", base + "-div1"].forEach(function (id) {
      var layer = document.getElementById(id);
      if (!layer) return;
      var walker = document.createTreeWalker(layer, NodeFilter.SHOW_TEXT);
      for (var t = walker.nextNode(); t; t = walker.nextNode()) {
        var m = /\((\*|[0-9]+)\)/.exec(t.nodeValue);
        if (m) { t.nodeValue = t.nodeValue.replace(m[0], "(" + blog.count + ")"); break; }
      }
    });
  }).catch(function () { /* the counts are a convenience */ });
}

function PV_blog(ref) {
  var blog = PV_blogs[ref];
  if (!blog) { PV_runtime.warnOnce("blog-" + ref, "blog " + ref + " was not declared."); return; }
  if (window.location.protocol === "file:") {
    PV_showMessage(Translator.tr("Operation not allowed in preview mode"));
    return;
  }
  PV_blogFetch(PV_blogUrl({ action: "get_comments", list_id: blog.id, page: 0, per_page: PV_blogPageSize })).then(function (reply) {
    if (!reply) { PV_showMessage(Translator.tr("Error:Server connexion")); return; }
    if (!reply.ok) { PV_showMessage(reply.error !== "" ? reply.error : Translator.tr("you have to configure SQL settings")); return; }
    PV_blogShow(blog, reply.comments, reply.total);
  }).catch(function () { PV_showMessage(Translator.tr("Error:Server connexion")); });
}

var PV_blogPageSize = 50;

// Adds a page of comments to the list.
function PV_blogAppend(list, comments) {
  var el = PV_runtime.el;
  comments.forEach(function (c) {
    var item = el("div", { className: "pv-blog-comment" });
    var head = el("div", { className: "pv-blog-author" });
    var link = PV_runtime.safeUrl(c.url);
    if (link !== "" && /^https?:/i.test(link)) {
      var a = el("a", { href: link, rel: "nofollow noopener", target: "_blank" }, c.author);
      head.appendChild(a);
    } else {
      head.appendChild(document.createTextNode(c.author));
    }
    head.appendChild(el("span", { className: "pv-blog-date" }, " " + c.created.replace("T", " ")));
    item.appendChild(head);
    item.appendChild(el("div", { className: "pv-blog-text" }, c.comment));
    list.appendChild(item);
  });
}

// The newest comments first; older ones a page at a time.
function PV_blogShow(blog, comments, total) {
  var host = document.getElementById("pv-dialog-container") || document.body;
  var old = document.getElementById("pv-blog-panel");
  if (old && old.parentNode) old.parentNode.removeChild(old);
  var el = PV_runtime.el;
  var box = el("div", { id: "pv-blog-panel", className: "pv-dialog pv-blog", role: "dialog" });
  box.appendChild(el("div", { className: "pv-dialog-title" }, Translator.tr("label_message(s)")));
  var list = el("div", { className: "pv-blog-list" });
  if (comments.length === 0) list.appendChild(el("div", { className: "pv-dialog-text" }, Translator.tr("No comments in this blog!")));
  PV_blogAppend(list, comments);
  box.appendChild(list);
  var shown = comments.length, page = 0;
  if (typeof total === "number" && total > shown) {
    var older = el("button", { type: "button", className: "pv-dialog-button pv-blog-older" }, Translator.tr("Older comments"));
    older.addEventListener("click", function () {
      older.disabled = true;
      PV_blogFetch(PV_blogUrl({ action: "get_comments", list_id: blog.id, page: page + 1, per_page: PV_blogPageSize }))
        .then(function (reply) {
          older.disabled = false;
          if (!reply || !reply.ok) return;
          page++;
          PV_blogAppend(list, reply.comments);
          shown += reply.comments.length;
          if (reply.comments.length === 0 || shown >= reply.total) older.parentNode.removeChild(older);
          PV_runtime.mark("pv-blog-older");
        }).catch(function () { older.disabled = false; });
    });
    box.appendChild(older);
  }

  var form = el("form", { className: "pv-blog-form" });
  form.appendChild(el("div", { className: "pv-dialog-title" }, Translator.tr("Send a message")));
  // Each field's caption is its label, for a screen reader as for the eye.
  var field = function (control, caption) {
    control.id = "pv-blog-field-" + control.getAttribute("name");
    form.appendChild(el("label", { "for": control.id }, caption));
    form.appendChild(control);
    return control;
  };
  var author = field(el("input", { name: "author", maxlength: "100", required: "required" }), Translator.tr("Blog author"));
  var url = null;
  if (blog.hasUrl) url = field(el("input", { name: "url", maxlength: "200", type: "url" }), Translator.tr("Blog url"));
  var text = field(el("textarea", { name: "comment", maxlength: "4000", rows: "4", required: "required" }),
                   Translator.tr("form-label-comment"));
  var submit = el("button", { type: "submit", className: "pv-dialog-button" }, Translator.tr("Submit message"));
  form.appendChild(submit);
  var close = el("button", { type: "button", className: "pv-dialog-button" }, Translator.tr("Close"));
  close.addEventListener("click", function () { if (box.parentNode) box.parentNode.removeChild(box); });
  form.appendChild(close);
  form.addEventListener("submit", function (e) {
    e.preventDefault();
    submit.disabled = true;
    var body = new URLSearchParams({ id_article: blog.id, author: author.value, comment: text.value, url: url ? url.value : "" });
    PV_blogFetch(PV_blogUrl({ action: "add_comment" }), { method: "POST", body: body }).then(function (reply) {
      submit.disabled = false;
      if (reply && reply.ok) {
        PV_showMessage(Translator.tr("Post message successfully"));
        PV_blogCount(blog);
        PV_blog(blog.ref);
      } else {
        PV_showMessage(reply && reply.error ? reply.error : Translator.tr("Error:Server connexion"));
      }
    }).catch(function () {
      submit.disabled = false;
      PV_showMessage(Translator.tr("Error:Server connexion"));
    });
  });
  box.appendChild(form);
  PV_placeDialog(box);
  host.appendChild(box);
  PV_dialogShown(box, author);
}
