// The ads tag's sign-up conversion, sent once per page load: the tag's script is added
// when the document has none yet, then the conversion goes to its target. Nothing is
// loaded or sent without a target, nor inside the desktop shell, whose top frame runs no
// outside script.

import { isDesktopShell } from "../../core/shell/bridge";
import { settings } from "../../core/settings";

export interface AdsTag {
  /** The tag's script, without query. */
  scriptUrl: string;
  /** "<tag id>/<conversion label>". */
  target: string;
}

type TagCall = (...args: unknown[]) => void;
type TagWindow = Window & { dataLayer?: unknown[]; gtag?: TagCall };

const CONFIGURED: AdsTag = { scriptUrl: settings.ads_tag_script_url, target: settings.ads_conversion_target };

let sent = false;

function addScriptOnce(scriptUrl: string, tagId: string): void {
  if ([...document.scripts].some((script) => script.src.startsWith(scriptUrl))) return;
  const script = document.createElement("script");
  script.async = true;
  script.src = `${scriptUrl}?id=${encodeURIComponent(tagId)}`;
  document.head.appendChild(script);
}

/** The tag's command function; the tag reads its queue of argument lists. */
function tagCommand(): TagCall {
  const page = window as TagWindow;
  const queue = (page.dataLayer ??= []);
  page.gtag ??= function gtag() {
    // The tag expects each command as its arguments object.
    // eslint-disable-next-line prefer-rest-params
    queue.push(arguments);
  };
  return page.gtag;
}

export function sendSignUpConversion(tag: AdsTag = CONFIGURED): void {
  const tagId = tag.target.split("/")[0] ?? "";
  if (sent || !tag.scriptUrl || !tagId || isDesktopShell()) return;
  sent = true;
  addScriptOnce(tag.scriptUrl, tagId);
  const command = tagCommand();
  command("js", new Date());
  command("config", tagId);
  command("event", "conversion", { send_to: tag.target });
}
