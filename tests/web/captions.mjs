// Whether every caption is whole, for the tests of large text and of the window laid out
// for touch.

// Every caption on the screen that is not whole, inside its control and the window, or
// that meets another caption or another control's box, circle or text box.
// Within a design pixel: the design's own captions run up to that far out of their boxes
// (音なし's 16 px type in its 15 px box).
export function captionFaults(designPixel) {
  const rect = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom });
  const meets = (a, b) => a.left < b.right - designPixel && b.left < a.right - designPixel && a.top < b.bottom - designPixel && b.top < a.bottom - designPixel;
  const inside = (inner, outer) => inner.left >= outer.left - designPixel && inner.top >= outer.top - designPixel &&
    inner.right <= outer.right + designPixel && inner.bottom <= outer.bottom + designPixel;
  const window = rect(document.getElementById('window').getBoundingClientRect());
  const panel = rect(document.querySelector('.panel').getBoundingClientRect());
  const controls = [...document.querySelectorAll('.label:not(.hidden), .button, .option, .check')].filter((control) => control.textContent.trim());
  const captions = controls.map((control) => {
    const range = document.createRange();
    range.selectNodeContents(control.classList.contains('label') ? control : control.querySelector('span') ?? control);
    return { name: control.dataset.name, inPanel: control.closest('.panel') !== null, text: rect(range.getBoundingClientRect()), box: rect(control.getBoundingClientRect()) };
  });
  const parts = [...document.querySelectorAll('.option input, .check input, .combo input')]
    .map((part) => ({ name: part.closest('.control').dataset.name, box: rect(part.getBoundingClientRect()) }));
  const faults = [];
  for (const caption of captions) {
    if (!inside(caption.text, caption.box)) faults.push(`${caption.name} runs out of its box`);
    if (!inside(caption.text, caption.inPanel ? panel : window)) faults.push(`${caption.name} runs out of the ${caption.inPanel ? 'panel' : 'window'}`);
    // The panel's labels stand on each other by design: a fraction's terms over its line.
    if (caption.inPanel) continue;
    for (const other of captions) {
      if (other !== caption && !other.inPanel && meets(caption.text, other.text)) faults.push(`${caption.name} meets ${other.name}`);
    }
    for (const part of parts) if (part.name !== caption.name && meets(caption.text, part.box)) faults.push(`${caption.name} meets ${part.name}'s box`);
  }
  // The page's captioned buttons and its sign that the drill is loading, each whole in
  // its box and on the screen: the sign shown for the look.
  const loading = document.getElementById('loading');
  const loadingHidden = loading.hidden;
  loading.hidden = false;
  for (const sign of [document.getElementById('again'), document.getElementById('print'), loading].filter((element) => !element.hidden)) {
    const range = document.createRange();
    range.selectNodeContents(sign);
    const box = rect(sign.getBoundingClientRect());
    if (!inside(rect(range.getBoundingClientRect()), box)) faults.push(`#${sign.id} runs out of its box`);
    if (box.left < 0 || box.right > innerWidth) faults.push(`#${sign.id} runs off the screen`);
  }
  loading.hidden = loadingHidden;
  return faults;
}

