// Whether a key press lands where the user types: a form field or editable text.

const FIELD_TAGS = new Set(["INPUT", "TEXTAREA", "SELECT"]);

export function isEditableTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return FIELD_TAGS.has(target.tagName) || target.isContentEditable || target.closest("[contenteditable='true'], [contenteditable='']") !== null;
}
