import type { Editor } from "@tiptap/core";
import { parseRichText } from "../../kit/richTextNodes";
import { discussionOptions, type DiscussionComment, type DiscussionUser } from "./extensions";
import { plainTextOf } from "./plainText";

const commentText = (comment: DiscussionComment): string =>
  plainTextOf(typeof comment.content_rich === "string" ? parseRichText(comment.content_rich) : comment.content_rich);

const authorOf = (users: DiscussionUser[], id: DiscussionComment["user_id"]) => users.find((user) => String(user.id) === String(id))?.name ?? "";

/** The comments of the discussion plugin's discussions, under the document. */
export function EditorDiscussions({ editor }: { editor: Editor }) {
  const options = discussionOptions(editor);
  if (!options || options.discussions.length === 0) return null;
  return (
    <aside className="mt-4 space-y-3 border-t pt-3 text-sm" aria-label="Discussões">
      {options.discussions.map((discussion) => (
        <ul key={discussion.id} className="space-y-1" data-discussion={discussion.id}>
          {discussion.comments.map((comment) => (
            <li key={comment.id} data-own={String(comment.user_id) === String(options.currentUserId)}>
              <span className="font-medium">{authorOf(options.users, comment.user_id)}</span> {commentText(comment)}
            </li>
          ))}
        </ul>
      ))}
    </aside>
  );
}
