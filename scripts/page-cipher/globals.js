// What the packaged modules expect of Node.js, given to them in the browser.
import { Buffer } from "buffer";
import process from "process/browser.js";
export { Buffer, process };
