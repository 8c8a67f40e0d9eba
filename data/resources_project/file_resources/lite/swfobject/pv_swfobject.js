// Stand-in for the Flash embedding script. No current browser plays Flash:
// where a page asks for its movie, the visitor is sent to the page's HTML
// version, or reads a plain notice when the site has none.
"use strict";

function SWFObject(movie, id, width, height, version, background) {
  this.movie = movie;
  this.id = id;
  this.variables = {};
  this.params = {};
}

SWFObject.prototype.addVariable = function (name, value) { this.variables[name] = value; };
SWFObject.prototype.addParam = function (name, value) { this.params[name] = value; };

SWFObject.prototype.write = function (elementId) {
  var target = document.pavoli_html_version;
  if (typeof target === "string" && /^[A-Za-z0-9_.@-]+\.html$/.test(target)) {
    window.location.replace(target);
    return false;
  }
  var host = document.getElementById(elementId);
  if (host) {
    var note = document.createElement("div");
    note.className = "pv-flash-notice";
    note.textContent = "This page was made for the Flash player, which your browser does not provide.";
    host.appendChild(note);
  }
  return false;
};
