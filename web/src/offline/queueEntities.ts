// The card, column and card-link entities of the action queue, registered at start.

import { cardPivotsDefinition, cardsDefinition } from "./cardActions";
import { columnsDefinition } from "./columnActions";
import { registerEntity } from "./queue/entityRegistry";

export function registerCardAndColumnEntities(): void {
  registerEntity(cardsDefinition);
  registerEntity(columnsDefinition);
  registerEntity(cardPivotsDefinition);
}
