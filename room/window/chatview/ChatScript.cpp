/*
 * Supplies the JavaScript that manages the lines of a chat document, and the quoting that turns
 * program text into a JavaScript literal. The script leaves one object, window.__chat, whose run()
 * takes a batch of [type, text] pairs using the same letters as ChatBrowser's operations, then
 * calls settle() to choose which blocks stay as elements.
 */
#include "room/window/chatview/ChatScript.h"

#include <QJsonArray>
#include <QJsonDocument>

QString ChatWorldScript()
{
    return QStringLiteral(R"JS((function () {
  if (window.__chat) return;
  var LINES = 100, LIVE = 3, NEAR = 2000;
  var frozenSince = 0;
  function box() { return document.getElementById('chatC'); }
  function freeze(k) {
    if (k.__html !== undefined) return;
    var h = k.offsetHeight;
    k.__html = k.innerHTML;
    k.innerHTML = '';
    k.style.height = h + 'px';
    frozenSince++;
  }
  function thaw(k) {
    if (k.__html === undefined) return;
    k.innerHTML = k.__html;
    k.__html = undefined;
    k.style.height = '';
  }
  function settle() {
    var b = box();
    if (!b) return 0;
    var ks = b.children, n = ks.length;
    var top = document.body.scrollTop, bottom = top + window.innerHeight;
    for (var i = 0; i < n - LIVE; i++) {
      var k = ks[i], y = k.offsetTop;
      if (y + k.offsetHeight > top - NEAR && y < bottom + NEAR) thaw(k); else freeze(k);
    }
    if (frozenSince > 0 && typeof gc === 'function') { frozenSince = 0; gc(); }
    return n;
  }
  window.__chat = {
    ready: function (page) {
      return document.documentElement.getAttribute('data-chat-page') === page && !!box();
    },
    run: function (ops) {
      var b = box();
      if (!b) return -1;
      var scroll = false, added = 0;
      for (var i = 0; i < ops.length; i++) {
        var op = ops[i];
        if (op[0] === 'a') {
          var k = b.lastElementChild;
          if (!k || k.__html !== undefined || k.__n >= LINES) {
            k = document.createElement('div');
            k.className = 'chatLines';
            k.__n = 0;
            b.appendChild(k);
          }
          k.__n++;
          k.insertAdjacentHTML('beforeend', op[1]);
          added++;
        } else if (op[0] === 's') {
          scroll = true;
        } else if (op[0] === 'c') {
          b.innerHTML = '';
          scroll = false;
        }
      }
      if (scroll) document.body.scrollTop = document.body.scrollTop + 99999;
      settle();
      return added;
    },
    settle: settle,
    html: function () {
      var b = box();
      if (!b) return '';
      var out = '';
      for (var k = b.firstElementChild; k; k = k.nextElementSibling)
        out += k.__html !== undefined ? k.__html : k.innerHTML;
      return '<div id="chatC">' + out + '</div>';
    },
    lines: function () {
      var b = box(), n = 0;
      if (!b) return -1;
      for (var k = b.firstElementChild; k; k = k.nextElementSibling) n += k.__n || 0;
      return n;
    }
  };
})();)JS");
}

QString JsString(const QString &text)
{
    // The text is wrapped in an array to make a JSON document, then the brackets are cut off:
    // ["a"] is 5 bytes, and the 3 from index 1 are "a" with its quotes. JSON escaping covers
    // quotes, backslashes and line breaks.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}
