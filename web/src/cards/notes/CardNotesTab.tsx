// The notes tab of a card. Holds the tab's place until the card notes are built.

import type { TaskTabInputs } from "../taskDetails/taskTabs";

export default function CardNotesTab({ card }: TaskTabInputs) {
  return <section data-tab="notes" data-card-id={card.id} className="flex flex-1 flex-col" />;
}
