// @ts-check
// The window as the engine draws it: the page runs this view on its document, and the
// build (web/write_start_page.mjs) on a small stand-in of one, to write the start
// state into the page's HTML as markup.

/**
 * @typedef {import('./contract.js').Cell} Cell
 * @typedef {import('./contract.js').ControlDesign} ControlDesign
 * @typedef {import('./contract.js').ControlState} ControlState
 * @typedef {import('./contract.js').EngineView} EngineView
 * @typedef {import('./contract.js').SettingBoxes} SettingBoxes
 * @typedef {import('./contract.js').SignDesign} SignDesign
 * @typedef {import('./contract.js').StartStateCall} StartStateCall
 * @typedef {import('./contract.js').WindowDesign} WindowDesign
 *
 * @typedef {object} Control a control as the view made it
 * @property {ControlDesign} design
 * @property {HTMLElement} element
 * @property {HTMLInputElement | null} input an option's, check box's or combo box's
 * @property {HTMLSpanElement} [dotsPart] a label's countdown dots (showCaption)
 */

/**
 * The engine's colour `value` (0xRRGGBB) in CSS, or `fallback` for -1, the kind's own;
 * the build writes the window's into the page's theme colour too.
 * @param {number} value @param {string} [fallback]
 */
export const colour = (value, fallback = '') => (value < 0 ? fallback : `#${value.toString(16).padStart(6, '0')}`);

// The kinds of control a user taps.
const tapped = new Set(['button', 'option', 'check', 'combo']);
// How far, in design pixels, a control's tap area reaches beyond its box into empty
// space: a finger's width on a tablet, with no reach at a distance that the eye would
// not tie to the control.
const tapReach = 12;

// The window on the page: builds the controls as the engine designs them, shows their
// changes, and hands what the user does to `act(index, value, text)`. The engine's
// drawing calls (binding.cpp) are its methods from showWindow on; the start state is
// the same calls, recorded.
/** @implements {EngineView} */
export class WindowView {
  /** @type {Control[]} */
  controls = [];
  /** The control of each mode, by the mode's index. @type {number[]} */
  modeButtons = [];
  /** @type {SettingBoxes | null} */
  settingBoxes = null;
  /** @type {HTMLDivElement | null} */
  panel = null;
  /** @type {HTMLElement | null} */
  firstInTabOrder = null;
  // Whether a drill that スタート started runs: the panel is in an application meanwhile.
  drilling = false;
  /** The application over the panel that has the focus then. @type {HTMLDivElement | null} */
  drillFocus = null;
  /** The mode groups' ids, which the window reads after its other parts. @type {Set<string>} */
  groupIds = new Set();
  /** The control of スタート. @type {number} */
  startButton = -1;
  /** Whether the drill is held (showHeld). */
  held = false;

  /**
   * @param {(index: number, value?: number, text?: string) => void} act
   * @param {HTMLElement} root the window's element
   * @param {Element[]} adopted elements already in the page, in the order this view
   *   makes them: it takes these in place of making new ones
   * @param {number} layoutScale CSS px to a design pixel: more than 1 lays the window out
   *   larger, for a browser whose minimum font size is above the design's type (the page
   *   scales it back to fit)
   */
  constructor(act, root, adopted = [], layoutScale = 1) {
    this.act = act;
    this.root = root;
    this.layoutScale = layoutScale;
    this.adopted = adopted;
    // Adopted controls stand where this view puts them: their places are not redone.
    this.inPlace = new Set(adopted);
  }

  /**
   * The engine's drawing calls `calls` made again, as they were recorded: the start state.
   * @param {StartStateCall[]} calls
   */
  replay(calls) {
    for (const [method, ...args] of calls) /** @type {(...args: unknown[]) => void} */ (this[method]).apply(this, args);
  }

  /** A length of `value` design pixels, in CSS. @param {number} value */
  px(value) {
    return `${value * this.layoutScale}px`;
  }

  /**
   * The next element of kind `tag`: an adopted one while any is left.
   * @template {keyof HTMLElementTagNameMap} K
   * @param {K} tag @param {string} [className]
   * @returns {HTMLElementTagNameMap[K]}
   */
  make(tag, className) {
    const element = /** @type {HTMLElementTagNameMap[K]} */ (this.adopted.shift()) ?? this.root.ownerDocument.createElement(tag);
    if (className) element.className = className;
    return element;
  }

  /** @param {WindowDesign} design */
  showWindow(design) {
    this.windowDesign = design;
    const { root } = this;
    root.ownerDocument.title = design.caption;
    root.style.width = this.px(design.width);
    root.style.height = this.px(design.height);
    // The style sheet's lengths follow the layout's scale too.
    if (this.layoutScale !== 1) root.style.setProperty('--layout', String(this.layoutScale));
    root.style.background = colour(design.back);
  }

  /** @param {number} index @param {ControlDesign} design */
  addControl(index, design) {
    const element = this.build(index, design);
    element.classList.add('control', design.kind);
    element.dataset.name = design.name;
    element.style.left = this.px(design.left);
    element.style.top = this.px(design.top);
    if (design.kind !== 'label' || design.sizing === 'fixed') {
      element.style.width = this.px(design.width);
      element.style.height = this.px(design.height);
    } else if (design.sizing === 'grow') {
      // The designed box, wider for a caption that does not fit in it.
      element.style.minWidth = this.px(design.width);
      element.style.height = this.px(design.height);
    }
    if (design.fontPixels > 0) element.style.fontSize = this.px(design.fontPixels);
    if (design.bold) element.style.fontWeight = 'bold';
    if (design.back >= 0 && !design.transparent) element.style.background = colour(design.back);
    if (design.text >= 0) element.style.color = colour(design.text);
    // Stacked back to front in the engine's order, whatever the document order that
    // setTabOrder gives the keyboard.
    element.style.zIndex = String(index);
    if (!this.inPlace.has(element)) (design.inPanel ? this.panel : this.root).append(element);
    this.controls[index] = { design, element, input: element.querySelector('input') };
    if (tapped.has(design.kind) || design.kind === 'panel') this.placeTapAreas();
  }

  // Each tapped control's tap area: its box widened by tapReach into the space round it,
  // and cut where it would meet another's (or the panel) half-way between their boxes,
  // across the axis on which they stand further apart, so that no two areas overlap and
  // a tap in a gap goes to the nearer control. Boxes designed a pixel into each other
  // are cut back to the middle of their overlap. In style.css the areas are the
  // controls' ::before, placed by --tap-left, --tap-top, --tap-right and --tap-bottom:
  // how far each reaches beyond the box.
  placeTapAreas() {
    const boxes = this.controls
      .filter((control) => control && !control.design.inPanel && (tapped.has(control.design.kind) || control.design.kind === 'panel'))
      .map(({ design, element }) => ({
        design, element, left: design.left, top: design.top, right: design.left + design.width, bottom: design.top + design.height,
      }));
    const { width, height } = this.windowDesign;
    for (const box of boxes) {
      if (box.design.kind === 'panel') continue;
      const area = {
        left: Math.max(0, box.left - tapReach), top: Math.max(0, box.top - tapReach),
        right: Math.min(width, box.right + tapReach), bottom: Math.min(height, box.bottom + tapReach),
      };
      for (const other of boxes) {
        if (other === box) continue;
        const apartAcross = Math.max(other.left - box.right, box.left - other.right);
        const apartDown = Math.max(other.top - box.bottom, box.top - other.bottom);
        if (Math.max(apartAcross, apartDown) >= 2 * tapReach) continue;
        if (apartDown >= apartAcross) {
          if (other.top >= box.top) area.bottom = Math.min(area.bottom, (box.bottom + other.top) / 2);
          else area.top = Math.max(area.top, (other.bottom + box.top) / 2);
        } else if (other.left >= box.left) {
          area.right = Math.min(area.right, (box.right + other.left) / 2);
        } else {
          area.left = Math.max(area.left, (other.right + box.left) / 2);
        }
      }
      const { style } = box.element;
      style.setProperty('--tap-left', this.px(box.left - area.left));
      style.setProperty('--tap-top', this.px(box.top - area.top));
      style.setProperty('--tap-right', this.px(area.right - box.right));
      style.setProperty('--tap-bottom', this.px(area.bottom - box.bottom));
    }
  }

  /** @param {number} index @param {ControlDesign} design @returns {HTMLElement} */
  build(index, design) {
    const make = this.make.bind(this);
    const captioned = (/** @type {HTMLElement} */ element) => {
      const caption = make('span');
      caption.textContent = design.caption;
      element.append(caption);
      return element;
    };
    switch (design.kind) {
      case 'panel':
        // One object for a screen reader, named by the question it shows (speak); its
        // labels are hidden from it. Beside it, out of sight, the live region that says
        // each question and answer once: no status region, which a screen reader would
        // read out empty before the first question.
        this.panel = make('div');
        this.panel.setAttribute('role', 'group');
        this.spoken = make('div', 'spoken');
        this.spoken.setAttribute('aria-live', 'polite');
        this.spoken.setAttribute('aria-atomic', 'true');
        this.root.append(this.spoken);
        return this.panel;
      case 'rectangle': {
        const element = make('div');
        element.style.borderColor = colour(design.border, '#000');
        return element;
      }
      case 'button': {
        const element = make('button');
        element.type = 'button';
        element.textContent = design.caption;
        element.style.borderColor = colour(design.back, '#d4d0c8');
        element.addEventListener('click', () => (index === this.startButton ? this.pressStart() : this.act(index)));
        return element;
      }
      case 'option':
      case 'check': {
        const element = make('label');
        const input = make('input');
        input.type = design.kind === 'option' ? 'radio' : 'checkbox';
        input.name = design.name.replace(/\(.*$/, '');
        input.addEventListener('change', () => {
          if (design.kind === 'check') this.act(index, input.checked ? 1 : 0);
          else if (input.checked) this.act(index);
        });
        element.append(input);
        return captioned(element);
      }
      case 'combo':
        return this.buildCombo(index);
      default: {
        const element = make('div');
        element.classList.toggle('fixed', design.sizing === 'fixed');
        element.classList.toggle('centred', design.centred);
        if (design.inPanel) element.setAttribute('aria-hidden', 'true');
        return element;
      }
    }
  }

  // An editable drop-down list: a text box, and a list whose pick becomes its text.
  /** @param {number} index */
  buildCombo(index) {
    const element = this.make('div');
    const input = this.make('input');
    Object.assign(input, { type: 'text', autocomplete: 'off', spellcheck: false });
    input.setAttribute('autocapitalize', 'off');
    const arrow = this.make('span', 'arrow');
    const list = this.make('select');
    list.tabIndex = -1;
    list.setAttribute('aria-hidden', 'true');
    const setText = (/** @type {string} */ text) => {
      input.value = text;
      this.act(index, 0, text);
    };
    // Typed text, read as typed once an input method has composed it.
    input.addEventListener('input', (event) => {
      if (!(/** @type {InputEvent} */ (event)).isComposing) this.act(index, 0, input.value);
    });
    input.addEventListener('compositionend', () => this.act(index, 0, input.value));
    // The arrow keys step through the list, as in the desktop's box.
    input.addEventListener('keydown', (event) => {
      if (event.key !== 'ArrowDown' && event.key !== 'ArrowUp') return;
      event.preventDefault();
      const items = [...list.options].map((option) => option.value);
      const at = items.indexOf(input.value);
      const next = event.key === 'ArrowDown' ? Math.min(at + 1, items.length - 1) : Math.max(at - 1, 0);
      if (at < 0 || next !== at) setText(items[at < 0 ? 0 : next]);
    });
    list.addEventListener('change', () => {
      setText(list.value);
      list.selectedIndex = -1;
      input.focus();
    });
    // A tap round the text box, in the box's tap area, is a tap on it.
    element.addEventListener('click', (event) => {
      if (event.target === element) input.focus();
    });
    element.append(input, arrow, list);
    return element;
  }

  /** @param {number} index @param {string} item */
  addItem(index, item) {
    const list = this.controls[index].element.querySelector('select');
    const option = this.make('option');
    option.textContent = item;
    option.value = item;
    list.append(option);
    list.selectedIndex = -1;
  }

  // The keyboard follows the document order: the control goes before the first one
  // that comes after it in the tab order.
  /** @param {number} index @param {number} position */
  setTabOrder(index, position) {
    const { element, input } = this.controls[index];
    const focusable = input || element;
    if (focusable.tabIndex < 0) focusable.tabIndex = 0;
    element.dataset.tabPosition = String(position);
    if (!this.inPlace.has(element)) {
      const siblings = /** @type {HTMLElement[]} */ ([...element.parentElement.children]);
      const next = siblings.find((other) => Number(other.dataset.tabPosition) > position);
      element.parentElement.insertBefore(element, next ?? null);
    }
    if (position === 0) this.firstInTabOrder = focusable;
  }

  /** The label `captionIndex` whose caption names text box `index`. @param {number} index @param {number} captionIndex */
  nameBox(index, captionIndex) {
    const caption = this.controls[captionIndex].element;
    caption.id = `caption-${captionIndex}`;
    this.controls[index].input.setAttribute('aria-labelledby', caption.id);
  }

  /**
   * What the pointer shows on control `index`, as the desktop's tooltip, and what a screen
   * reader reads as its description, `spoken` (its letters as the sentences say them).
   * @param {number} index @param {string} text @param {string} spoken
   */
  setTooltip(index, text, spoken) {
    const { element } = this.controls[index];
    element.title = text;
    element.setAttribute('aria-description', spoken);
  }

  /**
   * The cell of control `index` in the window laid out for touch, which style.css places
   * it in where the page's head script chooses that arrangement.
   * @param {number} index @param {Cell} cell
   */
  setTouchCell(index, cell) {
    placeInCell(this.controls[index].element, cell);
  }

  /** @param {number[]} indices the control of each mode, by the mode's index */
  setModeButtons(indices) {
    this.modeButtons = indices;
  }

  /**
   * The mode buttons of one group, a radio group for a screen reader named by its heading
   * and standing for its frame; the buttons stay where the tab order put them.
   * @param {number} frame @param {number} heading @param {number[]} buttons
   */
  setModeGroup(frame, heading, buttons) {
    const group = this.controls[frame].element;
    const title = this.controls[heading].element;
    for (const index of buttons) this.controls[index].element.id = `control-${index}`;
    group.setAttribute('role', 'radiogroup');
    // Named by the heading's words: Firefox names a group by the tooltip of the heading
    // it is labelled by. The heading itself is not read again.
    group.setAttribute('aria-label', title.childNodes[0]?.textContent ?? '');
    title.setAttribute('aria-hidden', 'true');
    group.setAttribute('aria-owns', buttons.map((index) => `control-${index}`).join(' '));
    // The frames, which stand behind the rest, are read after it: the window's title
    // and the panel first.
    group.id = `group-${frame}`;
    this.groupIds.add(group.id);
    this.root.setAttribute('aria-owns', [...this.groupIds].join(' '));
  }

  /**
   * What the panel asks, as a screen reader is to hear it: the panel's name, and what the
   * live region says at this step, when something new shows.
   * @param {string} name @param {string} heard
   */
  speak(name, heard) {
    this.panel.setAttribute('aria-label', name);
    if (heard) this.spoken.textContent = heard;
  }

  /**
   * The sign that shows while the drill is held, over the window's banner: outside the
   * panel, whose pixels stay as they are. Made when it first shows.
   * @param {boolean} held @param {SignDesign} design
   */
  showHeld(held, design) {
    if (!this.heldSign) {
      const sign = this.root.ownerDocument.createElement('div');
      sign.className = 'held-sign';
      sign.textContent = design.caption;
      Object.assign(sign.style, {
        left: this.px(design.left),
        top: this.px(design.top),
        width: this.px(design.width),
        height: this.px(design.height),
        lineHeight: this.px(design.height),
        fontSize: this.px(design.fontPixels),
        background: colour(design.back, '#fff'),
        color: colour(design.text, '#000'),
      });
      placeInCell(sign, design.touchCell);
      this.root.append(sign);
      this.heldSign = sign;
    }
    this.heldSign.hidden = !held;
    this.held = held;
  }

  // The drill is over: the panel is out of its application, and the page's keys are a
  // screen reader's; once the focus has left it, for a screen reader reads a focused object
  // whose role changes anew (the last answer again).
  drillEnded() {
    this.drilling = false;
    const leave = () => {
      if (!this.drilling) this.showAsApplication(false);
    };
    if (this.drillFocus && this.root.ownerDocument.activeElement === this.drillFocus) {
      this.drillFocus.addEventListener('blur', leave, { once: true });
    } else {
      leave();
    }
  }

  /** @param {number} index the control of スタート */
  setStartButton(index) {
    this.startButton = index;
  }

  // スタート, by click, key or F5: the drill starts and the panel takes the focus, as a
  // slideshow does, so that a slideshow's "next" (Space, Enter) steps it and does not
  // press スタート again. Its focus shows no mark (style.css).
  pressStart() {
    this.drilling = true;
    this.showAsApplication(true);
    this.act(this.startButton);
    this.drillFocus.focus({ preventScroll: true });
  }

  // During a drill the panel stands in an application, and the focus is on another that
  // covers it: Orca leaves its browse mode for a focused application only inside another
  // one, so that the drill's keys reach it in browse mode too. Both are made for each
  // drill and the panel is moved into the outer, laid out as if it were not there: Chromium
  // keeps an element's first role for a screen reader. The inner one is the outer's for a
  // screen reader, not the panel's, which would be read out with its question before the
  // live region says it.
  /** @param {boolean} drilling */
  showAsApplication(drilling) {
    const document = this.root.ownerDocument;
    if (drilling && !this.drillFocus) {
      const region = document.createElement('div');
      region.className = 'drill-region';
      this.drillFocus = document.createElement('div');
      this.drillFocus.className = 'drill-focus';
      this.drillFocus.id = 'drill-focus';
      this.drillFocus.tabIndex = -1;
      for (const element of [region, this.drillFocus]) element.setAttribute('role', 'application');
      region.setAttribute('aria-owns', this.drillFocus.id);
      this.panel.replaceWith(region);
      region.append(this.panel);
      this.panel.append(this.drillFocus);
    } else if (!drilling && this.drillFocus) {
      this.drillFocus.remove();
      this.panel.parentElement.replaceWith(this.panel);
      this.drillFocus = null;
    }
  }

  /** @param {SettingBoxes} boxes */
  setSettingBoxes(boxes) {
    this.settingBoxes = boxes;
  }

  /** @param {number} index @param {ControlState} state */
  changed(index, state) {
    const control = this.controls[index];
    const { design, element, input } = control;
    switch (design.kind) {
      case 'label':
        showCaption(this, control, state.caption);
        element.style.left = this.px(state.left);
        element.style.top = this.px(state.top);
        element.style.fontSize = this.px(state.fontPixels);
        element.classList.toggle('hidden', !state.visible);
        break;
      case 'option':
      case 'check':
        input.checked = state.value !== 0;
        break;
      case 'combo':
        if (input.value !== state.text) input.value = state.text;
        break;
      default:
        break;
    }
  }
}

// A cell of the touch arrangement, as the style sheet reads it: custom properties.
/** @param {HTMLElement} element @param {Cell} cell */
function placeInCell(element, { column, row, columns, rows }) {
  const { style } = element;
  style.setProperty('--column', String(column));
  style.setProperty('--row', String(row));
  style.setProperty('--columns', String(columns));
  style.setProperty('--rows', String(rows));
}

// A label's caption, its closing run of countdown dots (and blanks) apart: a countdown
// step, which adds a dot to the same words, rewrites only the dots, and a change of the
// label's place or size alone leaves the words as they are.
/** @param {WindowView} view @param {Control} control @param {string} caption */
function showCaption(view, control, caption) {
  const [, words, dots] = caption.match(/^(.*?)([・\s]*)$/s);
  if (!control.dotsPart) {
    control.dotsPart = view.make('span');
    control.dotsPart.textContent = dots;
    control.element.replaceChildren(words, control.dotsPart);
    return;
  }
  const { dotsPart } = control;
  const text = /** @type {Text} */ (dotsPart.previousSibling);
  if (text.data !== words) text.replaceWith(words);
  // The same dots again are no change: rewriting them would lay the label out anew.
  if (dotsPart.textContent !== dots) dotsPart.textContent = dots;
}
