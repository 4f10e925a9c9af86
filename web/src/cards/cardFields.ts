// What other areas use of a card's custom fields: the type rules, the environment's field
// list and a poll's results.

export { hasValue, normalizeFieldType, RATING_ICON_DEFAULT, RATING_SCALE_DEFAULT } from "./fields/fieldTypes";
export { environmentInputsQuery } from "./fields/environmentInputs";
export { pollResultsKey, pollResultsQuery, type PollResults } from "./fields/pollResults";
