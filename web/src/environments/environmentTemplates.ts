// The environment templates as the pages read them, and the creation of task templates, for
// other areas.

export type { EnvironmentModel, EnvironmentModelCategory, EnvironmentModelStatus } from "./templates/EnvironmentModel";
export { createCardModel, type NewCardModel } from "./templates/cardModelApi";
