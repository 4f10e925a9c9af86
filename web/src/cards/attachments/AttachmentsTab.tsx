// The attachments tab of a card. Holds the tab's place until the attachments are built.

import type { TaskTabInputs } from "../taskDetails/taskTabs";

export default function AttachmentsTab({ card }: TaskTabInputs) {
  return <section data-tab="attachments" data-card-id={card.id} className="flex flex-1 flex-col" />;
}
