// Writes the page's HTML from its template and the start state's calls that the engine
// recorded (record_start_state.js): the calls as JSON, and the window they draw as markup,
// made by the page's own view (site/view.js) on a small stand-in of the DOM, so that the
// first frame waits for no script; with the elements' order for the page's view to take
// them over, the window's caption in the title, and its size and its grid for touch in the
// script that fits it;
// and the style sheet, in the page so that the first frame waits for no request of it;
// and the content security policy that allows those inline scripts and sheet alone. The
// web app manifest is written from its template too: the window's colour is the theme
// colour of both.
//   node write_start_page.mjs CALLS TEMPLATE VIEW STYLE OUTPUT MANIFEST_TEMPLATE MANIFEST_OUTPUT
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';

const [callsFile, template, viewScript, styleSheet, output, manifestTemplate, manifestOutput] = process.argv.slice(2);
const startStateCalls = JSON.parse(readFileSync(callsFile, 'utf8'));
// view.js is an ES module in a folder that does not say so: taken as data.
const { WindowView, colour } = await import(`data:text/javascript;base64,${readFileSync(viewScript).toString('base64')}`);

// As much of an element as the view uses, and its markup.
class StandInElement {
  constructor(document, tag) {
    Object.assign(this, { ownerDocument: document, tagName: tag, nodeType: 1, parentElement: null });
    this.childNodes = [];
    this.attributes = new Map();
    this.properties = new Map(); // style properties, as the view sets them
    this.dataset = new Proxy({}, { set: (_, key, value) => this.setAttribute(`data-${kebab(key)}`, value) });
    const setProperty = (name, value) => this.properties.set(name, String(value));
    this.style = new Proxy({ setProperty }, { set: (_, key, value) => (setProperty(kebab(key), value), true) });
    const classes = () => (this.attributes.get('class') ?? '').split(' ').filter(Boolean);
    const setClasses = (list) => this.setAttribute('class', list.join(' '));
    this.classList = {
      add: (...names) => setClasses([...new Set([...classes(), ...names])]),
      toggle: (name, on) => setClasses(on ? [...new Set([...classes(), name])] : classes().filter((c) => c !== name)),
    };
  }
  setAttribute(name, value) {
    this.attributes.set(name, String(value));
    return true;
  }
  addEventListener() {}
  get children() {
    return this.childNodes.filter((node) => node.nodeType === 1);
  }
  get previousSibling() {
    const siblings = this.parentElement.childNodes;
    return siblings[siblings.indexOf(this) - 1] ?? null;
  }
  append(...nodes) {
    for (const node of nodes) this.insertBefore(node, null);
  }
  replaceChildren(...nodes) {
    this.childNodes = [];
    this.append(...nodes);
  }
  insertBefore(node, next) {
    const child = typeof node === 'string' ? { nodeType: 3, data: node } : node;
    if (child.parentElement) child.parentElement.childNodes.splice(child.parentElement.childNodes.indexOf(child), 1);
    child.parentElement = this;
    const at = next ? this.childNodes.indexOf(next) : this.childNodes.length;
    this.childNodes.splice(at, 0, child);
  }
  set textContent(text) {
    this.replaceChildren(text);
  }
  querySelector(tag) {
    for (const child of this.children) {
      const found = child.tagName === tag ? child : child.querySelector(tag);
      if (found) return found;
    }
    return null;
  }
  descendants() {
    return this.children.flatMap((child) => [child, ...child.descendants()]);
  }
  get markup() {
    if (this.properties.size) this.setAttribute('style', [...this.properties].map(([name, value]) => `${name}: ${value}`).join('; '));
    const attributes = [...this.attributes].map(([name, value]) => ` ${name}="${escape(value).replace(/"/g, '&quot;')}"`).join('');
    const content = this.childNodes.map((node) => (node.nodeType === 3 ? escape(node.data) : node.markup)).join('');
    return `<${this.tagName}${attributes}>${this.tagName === 'input' ? '' : `${content}</${this.tagName}>`}`;
  }
}
const kebab = (name) => name.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`);
const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
// Properties the view sets that markup holds as attributes.
for (const [property, attribute] of Object.entries({ className: 'class', id: 'id', title: 'title', type: 'type', name: 'name', autocomplete: 'autocomplete', value: 'value' })) {
  Object.defineProperty(StandInElement.prototype, property, {
    get() {
      return this.attributes.get(attribute) ?? '';
    },
    set(value) {
      this.setAttribute(attribute, value);
    },
  });
}
Object.defineProperties(StandInElement.prototype, {
  spellcheck: { set(on) { this.setAttribute('spellcheck', String(on)); } },
  checked: { set(on) { if (on) this.setAttribute('checked', ''); else this.attributes.delete('checked'); } },
  selectedIndex: { set() {} }, // a list's pick: none, and the list is not shown before the drill works
  // Only buttons, text boxes and lists take the focus unless told.
  tabIndex: {
    get() {
      return Number(this.attributes.get('tabindex') ?? (['button', 'input', 'select'].includes(this.tagName) ? 0 : -1));
    },
    set(position) {
      this.setAttribute('tabindex', position);
    },
  },
});

const made = [];
const document = { createElement: (tag) => (made.push(new StandInElement(document, tag)), made.at(-1)) };
const root = new StandInElement(document, 'div');
root.id = 'window';
const view = new WindowView(() => {}, root);
view.replay(startStateCalls);
const inDocumentOrder = root.descendants();
// "<" escaped, so that no caption can end the script element it stands in.
const json = (value) => JSON.stringify(value).replace(/</g, '\\u003c');
const [, { caption, width, height, back, touchColumns, touchRows, touchMargin }] = startStateCalls.find(([method]) => method === 'showWindow');
const [, , panel] = startStateCalls.find(([method, , design]) => method === 'addControl' && design.kind === 'panel');
const substitutions = {
  '@TITLE@': escape(caption),
  '@WIDTH@': width,
  '@HEIGHT@': height,
  '@TOUCH_COLUMNS@': touchColumns,
  '@TOUCH_ROWS@': touchRows,
  '@TOUCH_MARGIN@': touchMargin,
  '@TOUCH_TOP@': touchMargin + panel.height + touchMargin,
  '@WINDOW@': root.markup,
  '@START_STATE@': json(startStateCalls),
  '@START_ELEMENTS@': json(made.map((element) => inDocumentOrder.indexOf(element))),
  '@STYLE@': readFileSync(styleSheet, 'utf8'),
  '@WINDOW_COLOUR@': colour(back),
};
const filled = (file) => readFileSync(file, 'utf8').replace(/@[A-Z_]+@/g, (name) => substitutions[name] ?? name);
const page = filled(template);
writeFileSync(manifestOutput, filled(manifestTemplate));

// The page's content security policy: its own files only; the engine compiled from
// WebAssembly ('wasm-unsafe-eval', which allows no eval of script); its inline scripts
// and style sheets by their SHA-256 as the page holds them (a JSON data block is not
// run, and needs none). 'unsafe-inline' beside a hash is ignored by every browser that
// knows hashes, and lets those that do not run the page. Style attributes, which the
// start state's markup places its controls by, fall back to style-src; browsers older
// than style-src-elem take the inline sheet by it too.
const sha256 = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const inline = (tag) => [...page.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g'))].map(([, text]) => sha256(text));
const policy = [
  "default-src 'self'",
  `script-src 'self' 'wasm-unsafe-eval' 'unsafe-inline' ${inline('script').join(' ')}`,
  "style-src 'self' 'unsafe-inline'",
  `style-src-elem 'self' ${inline('style').join(' ')}`,
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');
writeFileSync(output, page.replace('@CONTENT_SECURITY_POLICY@', policy));
