// @ts-check
// The contract between the engine and the page: the structures web/binding.cpp passes to the
// view (Module.view) and the session (Module.session), and the actions the session hands back.
// Types only, so that the page fetches nothing for it; the actions that name no control are
// remote.js's engineActions.

// Each structure is passed as one value and written in binding.cpp by a function of the
// same name; the session hands the engine an Action at a time.
/**
 * @typedef {object} WindowDesign
 * @property {string} caption the page's title
 * @property {number} width in design pixels
 * @property {number} height
 * @property {number} back 0xRRGGBB
 * @property {number} touchColumns the grid of the window laid out for touch: its columns
 *   across the window, its rows below the panel
 * @property {number} touchRows
 * @property {number} touchMargin design pixels round the panel and the grid
 *
 * @typedef {object} Cell a place on the grid of the window laid out for touch
 * @property {number} column the first, from 0
 * @property {number} row
 * @property {number} columns how many it spans
 * @property {number} rows
 *
 * @typedef {object} ControlDesign what the design fixes about a control
 * @property {'label'|'panel'|'rectangle'|'button'|'option'|'check'|'combo'} kind
 * @property {string} name the designer name, "Label2(0)" for element 0 of an array
 * @property {number} left in pixels, on the window or in the panel
 * @property {number} top
 * @property {number} width
 * @property {number} height
 * @property {number} back colours: 0xRRGGBB, or -1 for the kind's own
 * @property {number} text
 * @property {number} border rectangles only
 * @property {number} fontPixels the type's size; 0 for a control without text
 * @property {boolean} bold
 * @property {boolean} inPanel a label of the panel, placed in its client area
 * @property {'auto'|'fixed'|'grow'} sizing a label's box: following the caption,
 *   as designed, or the designed box made wider for a caption that does not fit
 * @property {boolean} transparent
 * @property {boolean} centred
 * @property {string} caption
 *
 * @typedef {object} ControlState what the view shows of a control beyond its design
 * @property {string} caption
 * @property {number} left a label's place, visibility and type size
 * @property {number} top
 * @property {boolean} visible
 * @property {number} fontPixels
 * @property {number} value 1 for a checked option button or a ticked check box, else 0
 * @property {string} text a combo box's text
 *
 * @typedef {object} SettingBoxes the controls of the drill's settings, by index
 * @property {number} pace
 * @property {number} count
 * @property {number} answers
 * @property {number} mute
 *
 * @typedef {object} SignDesign the sign that shows while the drill is held
 * @property {string} caption
 * @property {number} left in pixels, on the window
 * @property {number} top
 * @property {number} width
 * @property {number} height
 * @property {number} back 0xRRGGBB
 * @property {number} text
 * @property {number} fontPixels
 * @property {Cell} touchCell
 *
 * @typedef {object} Action what the user did to control `index`
 * @property {number} index the control's, or one of engineActions (remote.js)
 * @property {number} value a check box's new value
 * @property {string} text a combo box's new text
 *
 * @typedef {object} SheetLine a line in the panel's notation
 * @property {string} before
 * @property {string | null} numerator with the denominator, a fraction stacked over its bar
 * @property {string} denominator
 * @property {string} after
 *
 * @typedef {object} SheetQuestion
 * @property {string} number
 * @property {SheetLine} question
 * @property {string} prompt
 * @property {SheetLine} answer
 *
 * @typedef {object} Sheet the drill as a sheet (engine/drill_sheet.h), from hirei_sheet
 * @property {string} title
 * @property {string} sameDrill how to show the same drill on screen
 * @property {string[]} sameDrillPieces the same, in the pieces it never breaks inside
 * @property {string[]} pupilFields what the pupil writes at the top of the questions
 * @property {string} questionsHeading
 * @property {string} answersHeading
 * @property {SheetQuestion[]} questions
 */

/**
 * The view's drawing calls, which binding.cpp makes on Module.view; the start state is
 * the same calls, recorded.
 * @typedef {object} EngineView
 * @property {(design: WindowDesign) => void} showWindow
 * @property {(index: number, design: ControlDesign) => void} addControl
 * @property {(index: number, item: string) => void} addItem
 * @property {(index: number, state: ControlState) => void} changed
 * @property {(index: number, position: number) => void} setTabOrder
 * @property {(index: number, captionIndex: number) => void} nameBox
 * @property {(index: number, text: string, spoken: string) => void} setTooltip
 * @property {(index: number, cell: Cell) => void} setTouchCell
 * @property {(indices: number[]) => void} setModeButtons
 * @property {(frame: number, heading: number, buttons: number[]) => void} setModeGroup
 * @property {(name: string, heard: string) => void} speak
 * @property {(boxes: SettingBoxes) => void} setSettingBoxes
 * @property {(index: number) => void} setStartButton
 * @property {(held: boolean, design: SignDesign) => void} showHeld
 *
 * The platform's calls, which binding.cpp makes on Module.session.
 * @typedef {object} EngineSession
 * @property {(ms: number) => void} waitStarting
 * @property {() => number} cueSampleRate
 * @property {(samples: Float32Array, rate: number) => void} setCueTone
 * @property {() => void} beep
 * @property {() => Action | null} nextAction
 * @property {(deadline: number) => Promise<void>} sleep
 * @property {() => Promise<never>} end
 *
 * A call of the start state: a method of EngineView and its arguments.
 * @typedef {[keyof EngineView, ...any[]]} StartStateCall
 *
 * What createHirei is given: the view and session that binding.cpp calls, and
 * emscripten's hook for making the module's instance.
 * @typedef {object} EngineOptions
 * @property {EngineView} view
 * @property {EngineSession} session
 * @property {(imports: WebAssembly.Imports, receiveInstance: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void) => object} instantiateWasm
 *
 * @typedef {object} EngineModule the engine's module, as createHirei makes it
 * @property {(name: 'hirei_open' | 'hirei_handle_events' | 'hirei_link_fits' | 'hirei_sheet', returns: 'boolean' | 'string' | null,
 *   argumentTypes: ('boolean' | 'number' | 'string')[], args: (boolean | number | string)[], options?: { async: boolean }) => any} ccall
 *   calls the engine's functions that take or return text, or that wait
 * @property {() => number} _hirei_share_query the query of the link that 共有 shows, in
 *   the engine's memory, called straight, so also during a drill's wait
 * @property {(pointer: number) => string} UTF8ToString reads text of the engine's memory
 * @property {(text: string) => number} lengthBytesUTF8 the bytes of a text in UTF-8, as
 *   ccall passes it
 * @property {(points: number) => number} _hirei_font_pixel_size the engine's pixels of a
 *   type size, for the tests' measurements
 */

// A module, whose types the others import.
export {};
