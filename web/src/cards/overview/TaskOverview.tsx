// The overview tab of a card: its places from top to bottom, the description, the strip of
// attachments, then the comments with the activity. Each place is filled by its feature
// (cards/description/, cards/attachments/, cards/comments/) and stays empty until then.

import type { TaskTabInputs } from "../taskDetails/taskTabs";

export default function TaskOverview({ card }: TaskTabInputs) {
  return (
    <section data-tab="inputs" data-card-id={card.id} className="flex flex-1 flex-col gap-4 px-4 py-3">
      <div data-slot="overview-description" />
      <div data-slot="overview-attachments" />
      <div data-slot="overview-comments" />
    </section>
  );
}
