// What some browsers have beside the standard APIs that the page uses: Safari's
// webkit-prefixed audio and full screen, Chromium's keyboard lock.

interface Window {
  webkitAudioContext?: typeof AudioContext;
}

interface Document {
  readonly webkitFullscreenEnabled?: boolean;
  readonly webkitFullscreenElement?: Element | null;
  webkitExitFullscreen?(): void;
}

interface HTMLElement {
  webkitRequestFullscreen?(): void;
}

// Chromium's keyboard lock, which lets a page in full screen have Esc.
interface Navigator {
  readonly keyboard?: { lock(keys?: string[]): Promise<void> };
}
