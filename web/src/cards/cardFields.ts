// What other areas use of a card's custom fields: the type rules, the environment's field
// list, and the value drawn by its type.

export { hasValue, normalizeFieldType } from "./fields/fieldTypes";
export { environmentInputsQuery } from "./fields/environmentInputs";
export { FieldValue, type FieldValueProps } from "./fields/values/FieldValue";
export { hasShownValue, type ShownField } from "./fields/values/shownField";
