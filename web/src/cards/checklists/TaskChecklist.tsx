// The checklists tab of a card. Holds the tab's place until the checklist is built.

import type { TaskTabInputs } from "../taskDetails/taskTabs";

export default function TaskChecklist({ card }: TaskTabInputs) {
  return <section data-tab="checklists" data-card-id={card.id} className="flex flex-1 flex-col" />;
}
